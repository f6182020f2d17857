#include "engine/core/ComponentQuery.h"

namespace sq::detail {

uint32_t TypeQuery::NextId() {
    static uint32_t next = 1;  // 0 marks an empty memo entry
    return next++;
}

void TypeQuery::Learn(uint32_t key, int32_t offset) {
    if (key >= table_.size()) table_.resize(key + 16, kUnknown);
    table_[key] = offset;
}

}  // namespace sq::detail
