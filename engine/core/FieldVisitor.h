#pragma once
// One description of a class's serialized members, walked by readers and writers alike:
//   void VisitFields(FieldVisitor& v) override { v("speed", _speed); v("target", _target); }
// Resources (data assets, templates, scenes) read through it; tools and the debug view write.
// A reader leaves a member untouched when the document lacks it, so code defaults apply.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector.h"

namespace sq {

class FieldVisitor;

template <class T>
concept VisitableStruct = requires(T& t, FieldVisitor& v) {
    t.Visit(v);
};

class FieldVisitor {
public:
    virtual ~FieldVisitor() = default;
    virtual bool IsReading() const = 0;

    virtual void Field(std::string_view name, bool& value) = 0;
    virtual void Field(std::string_view name, int32_t& value) = 0;
    virtual void Field(std::string_view name, int64_t& value) = 0;
    virtual void Field(std::string_view name, float& value) = 0;
    virtual void Field(std::string_view name, double& value) = 0;
    virtual void Field(std::string_view name, std::string& value) = 0;
    virtual void Field(std::string_view name, Vector2& value) = 0;
    virtual void Field(std::string_view name, Vector3& value) = 0;
    virtual void Field(std::string_view name, Quaternion& value) = 0;
    virtual void Field(std::string_view name, Color& value) = 0;

    // A reference to an object of the same document (by local id) or to a resource (by
    // name). `accepts` tells whether a found object has the wanted type.
    virtual void ObjectField(std::string_view name, Object*& object, bool (*accepts)(Object*)) = 0;

    // Nested members. Begin* returns false when the member is absent (reading) and then
    // End* must not be called. In an array, elements are visited with an empty name.
    virtual bool BeginObject(std::string_view name) = 0;
    virtual void EndObject() = 0;
    // `count` is the element count: written by the reader, read by the writer.
    virtual bool BeginArray(std::string_view name, size_t& count) = 0;
    virtual void EndArray() = 0;

    // Object currently being read into; readers of Ref fields use it as the owner.
    virtual const Object* Owner() const { return nullptr; }

    template <class T>
    void operator()(std::string_view name, T& value) {
        Visit(name, value);
    }

    // Scalars and authored value types.
    template <class T>
    requires(!std::is_enum_v<T> && !VisitableStruct<T>) void Visit(std::string_view name, T& value) {
        Field(name, value);
    }

    template <class E>
    requires std::is_enum_v<E>
    void Visit(std::string_view name, E& value) {
        int32_t i = static_cast<int32_t>(value);
        Field(name, i);
        value = static_cast<E>(i);
    }

    template <VisitableStruct T>
    void Visit(std::string_view name, T& value) {
        if (!BeginObject(name)) return;
        value.Visit(*this);
        EndObject();
    }

    template <class T>
    void Visit(std::string_view name, Ref<T>& ref) {
        Object* o = ref.Get() ? ObjectOf(ref) : nullptr;
        ObjectField(name, o, [](Object* p) { return dynamic_cast<T*>(p) != nullptr; });
        if (IsReading()) ref = o ? Ref<T>(o, dynamic_cast<T*>(o)) : Ref<T>();
    }

    template <class T>
    void Visit(std::string_view name, std::vector<T>& values) {
        size_t count = values.size();
        if (!BeginArray(name, count)) return;
        if (IsReading()) values.resize(count);
        for (size_t i = 0; i < count; ++i)
            Visit(std::string_view{}, values[i]);
        EndArray();
    }

private:
    template <class T>
    static Object* ObjectOf(const Ref<T>& ref) {
        if constexpr (std::is_base_of_v<Object, T>) {
            return ref.Get();
        } else {
            return Object::Resolve(ref.handle());
        }
    }
};

}  // namespace sq
