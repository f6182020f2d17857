/*
 * Cuts application records and ids out of store pages by searching for fixed text markers, and
 * reads lookup answers as JSON. A cursor moves only forward through the page, so fields are found
 * only in the order in which the parser asks for them. Scraped ids and addresses pass the Is...
 * checks before they are returned; a failed check drops the whole Android record or the account's
 * id, but only clears the icon of an iOS record.
 */
#include "framework/store/StorePageParser.h"

#include <algorithm>
#include <cctype>
#include <cstdint>

#include <nlohmann/json.hpp>

namespace ZUV::AppStore {

namespace {

using sq::platform::DevicePlatform;

// A page of 400000 bytes is still read whole; one byte more and reading starts at byte 350000,
// leaving the last 50001 bytes.
constexpr size_t kLargePage = 400000, kLargePageFrom = 350000;

// Reads forward from a position; a missing marker leaves the position where it was.
struct Cursor {
    std::string_view text;
    size_t pos = 0;

    bool Skip(std::string_view marker) {
        const size_t at = text.find(marker, pos);
        if (at == std::string_view::npos) return false;
        // The position ends up just behind the marker, so calls joined with && walk forward. When
        // a later call in such a chain fails, the steps already made are kept.
        pos = at + marker.size();
        return true;
    }
    // The text up to the first of `ends` (not included); false when none follows.
    bool Take(std::string_view ends, std::string& out) {
        const size_t end = text.find_first_of(ends, pos);
        if (end == std::string_view::npos) return false;
        out.assign(text.substr(pos, end - pos));
        // Unlike Skip, this stops on the end character itself, which the next search will still
        // see.
        pos = end;
        return true;
    }
    bool TakeUntil(std::string_view end, std::string& out) {
        const size_t at = text.find(end, pos);
        if (at == std::string_view::npos) return false;
        out.assign(text.substr(pos, at - pos));
        pos = at;
        return true;
    }
};

bool IsUtf8Continuation(unsigned char c) {
    // Bytes of the form 10xxxxxx continue a character, so counting the other bytes counts
    // characters.
    return (c & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, uint32_t cp) {
    // Zero, surrogate halves and values beyond the Unicode range become U+FFFD, the replacement
    // character.
    if (cp == 0 || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = 0xFFFD;
    if (cp < 0x80) {
        out += char(cp);
    } else if (cp < 0x800) {
        // U+00E9 gives C3 A9: the upper bits 3 go into the lead byte, the low six bits 0x29 into
        // the continuation byte.
        out += char(0xC0 | (cp >> 6));
        out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += char(0xE0 | (cp >> 12));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    } else {
        out += char(0xF0 | (cp >> 18));
        out += char(0x80 | ((cp >> 12) & 0x3F));
        out += char(0x80 | ((cp >> 6) & 0x3F));
        out += char(0x80 | (cp & 0x3F));
    }
}

// The named entities a store title uses, and numeric ones; anything else stays as it is.
std::string DecodeHtml(std::string_view s) {
    static constexpr std::pair<std::string_view, std::string_view> named[] = {
        {"amp", "&"}, {"lt", "<"}, {"gt", ">"}, {"quot", "\""}, {"apos", "'"}, {"nbsp", "\xC2\xA0"}};
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        const size_t semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
        // The longest code points without leading zeros, &#x10FFFF; and &#1114111;, have their ';'
        // 9 bytes after the '&', so they fit this limit. A stray '&' with a distant ';' is plain
        // text.
        if (semi == std::string_view::npos || semi - i > 10) {
            out += s[i];
            continue;
        }
        const std::string_view name = s.substr(i + 1, semi - i - 1);
        bool done = false;
        if (name.size() > 1 && name[0] == '#') {
            const bool hex = name[1] == 'x' || name[1] == 'X';
            const std::string_view digits = name.substr(hex ? 2 : 1);
            uint32_t cp = 0;
            // "&#x;" has no digits and therefore stays as it is.
            bool ok = !digits.empty();
            for (char c : digits) {
                const int d = std::isdigit(static_cast<unsigned char>(c)) ? c - '0'
                              : hex && std::isxdigit(static_cast<unsigned char>(c))
                                  ? std::tolower(static_cast<unsigned char>(c)) - 'a' + 10
                                  : -1;
                // Testing cp before it is multiplied keeps it from overflowing 32 bits. The last
                // digit can still push it out of range, as in &#x110000;, and AppendUtf8 then
                // writes U+FFFD.
                if (d < 0 || cp > 0x10FFFF) ok = false;
                if (!ok) break;
                cp = cp * (hex ? 16 : 10) + uint32_t(d);
            }
            if (ok) {
                AppendUtf8(out, cp);
                done = true;
            }
        } else {
            for (auto& [n, v] : named)
                if (n == name) {
                    out += v;
                    done = true;
                }
        }
        // After a match the loop goes on behind the ';'. Output is not decoded again, so
        // "&amp;lt;" becomes "&lt;" and not "<". Without a match only the '&' is copied here and
        // the rest follows as ordinary text.
        if (done)
            i = semi;
        else
            out += s[i];
    }
    return out;
}

}  // namespace

std::string_view StorePageParser::Slice(std::string_view body, size_t from, size_t fromEnd) {
    // The first test guarantees that size - from cannot wrap below zero in the second. For 100
    // bytes, a from of 20 and a fromEnd of 30 leave 50 bytes, while a fromEnd of 80 leaves
    // nothing.
    if (from >= body.size() || fromEnd >= body.size() - from) return {};
    return body.substr(from, body.size() - fromEnd - from);
}

std::string StorePageParser::CutDescription(std::string_view text) {
    size_t chars = 0, cut = text.size();
    for (size_t i = 0; i < text.size(); ++i) {
        if (IsUtf8Continuation(static_cast<unsigned char>(text[i]))) continue;
        // This is the first byte of the 96th character, so the cut cannot split a multi-byte one.
        if (chars == 95) cut = i;
        ++chars;
    }
    // Texts of 96 to 100 characters come back whole; one of 101 becomes 95 characters plus the
    // dots.
    if (chars <= 100) return std::string(text);
    return std::string(text.substr(0, cut)) + "...";
}

StorePageParser::AndroidPage StorePageParser::ParseAndroidPage(std::string_view body, ApplicationInfo info) {
    AndroidPage page;
    const std::string_view text = body.size() > kLargePage ? body.substr(kLargePageFrom) : body;
    // Filled before the first return, so the caller gets the text that was read even when there is
    // no record.
    page.decoded.assign(text);
    Cursor c{text};
    std::string icon;
    // Looks through the images until an address contains "=w240". If none does, icon holds the
    // last address read, which is why the same test is repeated below.
    while (c.Skip(imageMarker) && c.Take("\"", icon))
        if (icon.find("=w240") != std::string::npos) break;
    if (icon.find("=w240") == std::string::npos || !IsHttpsAddress(icon)) return page;
    info.artworkUrl100 = icon;

    std::string s;
    // The name marker already includes its own '>', so the second Skip passes the tag that
    // follows: in itemprop="name"><span>Title< the result is "Title". As with the other optional
    // fields, a missing marker leaves the preset value.
    if (c.Skip(titleMarker) && c.Skip(">") && c.Take("<", s)) info.trackName = DecodeHtml(s);
    // A scraped id or address that could reshape a later request makes the page unusable.
    if (c.Skip(accountMarker) && c.Take("\"", s)) {
        if (!IsAccountPath(s)) return page;
        info.artistId = std::string(ApplicationInfo::androidAccountIdPrefix) + s;
    }
    // srcset can list several addresses with sizes; stopping at a space or quote takes the first
    // address alone.
    if (c.Skip("data-screenshot-item-index=") && c.Skip(srcsetMarker) && c.Take(" \"", s)) {
        if (!IsHttpsAddress(s)) return page;
        info.imageURL(s);
    }
    // The end marker is the pair of quote and '>', so a lone '>' in the description does not end
    // it. Decoding comes before cutting, so an entity counts as one character and is not cut in
    // half.
    if (c.Skip(descriptionMarker) && c.Skip(contentMarker) && c.TakeUntil(contentEnd, s))
        info.description = CutDescription(DecodeHtml(s));
    if (c.Skip(">Current Version<")) {
        const size_t dot = text.find('.', c.pos);
        if (dot != std::string_view::npos && dot > c.pos) {
            c.pos = dot - 1;
            if (c.Take("<", s)) info.version = s;
        }
    }
    page.info = std::move(info);
    return page;
}

std::optional<ApplicationInfo> StorePageParser::ParseiOSLookup(std::string_view body, std::string* error) {
    // With exceptions turned off, malformed text gives a discarded value, which is no object and
    // so takes the same branch as an answer of the wrong shape.
    const nlohmann::json j = nlohmann::json::parse(body, nullptr, false);
    if (!j.is_object() || !j.contains("results") || !j["results"].is_array()) {
        if (error) *error = "no lookup answer";
        return std::nullopt;
    }
    if (j["results"].empty()) {
        if (error) *error = "AppiOSLookup is empty";
        return std::nullopt;
    }
    auto info = ApplicationInfo::FromJson(j["results"][0].dump(), error);
    if (info && !info->artworkUrl100.empty() && !IsHttpsAddress(info->artworkUrl100))
        info->artworkUrl100.clear();
    return info;
}

std::optional<std::string> StorePageParser::ParseAccountPage(std::string_view body, DevicePlatform platform) {
    std::string id;
    if (platform == DevicePlatform::IOS) {
        // These offsets skip the page's head and tail. A page of 100000 bytes or fewer gives an
        // empty slice, hence no id; in the Android branch below that limit is 210000.
        Cursor c{Slice(body, 15000, 85000)};
        if (!c.Skip("/us/app/") || !c.Skip("&quot;targetId&quot;:&quot;") || !c.TakeUntil("&quot;", id))
            return std::nullopt;
        return IsDigits(id) ? std::optional(id) : std::nullopt;
    }
    Cursor c{Slice(body, 190000, 20000)};
    if (!c.Skip(accountAppMarker) || !c.Take("\"", id)) return std::nullopt;
    return IsPackageId(id) ? std::optional(id) : std::nullopt;
}

bool StorePageParser::IsPackageId(std::string_view id) {
    if (id.empty() || id.size() > 255 || id.front() == '.' || id.back() == '.') return false;
    return std::all_of(id.begin(), id.end(), [](char c) {
        // The cast matters because page bytes from 0x80 up may be negative as char, which isalnum
        // does not accept.
        return std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.';
    });
}

bool StorePageParser::IsDigits(std::string_view id) {
    // Twenty digits can exceed 64 bits, so an accepted id has to stay text unless its range is
    // checked again.
    return !id.empty() && id.size() <= 20 &&
           std::all_of(id.begin(), id.end(), [](char c) { return c >= '0' && c <= '9'; });
}

bool StorePageParser::IsAccountPath(std::string_view path) {
    auto nameChar = [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '_' || c == '.';
    };
    if (path.starts_with("?id=")) return IsDigits(path.substr(4));
    // "eloper?id=" is 10 characters long, so a size of exactly 10 means an empty name. '&', '/'
    // and '%' fail the name check, so a path cannot add another query parameter.
    if (!path.starts_with("eloper?id=") || path.size() == 10 || path.size() > 200) return false;
    const std::string_view name = path.substr(10);
    return std::all_of(name.begin(), name.end(), nameChar);
}

bool StorePageParser::IsHttpsAddress(std::string_view url) {
    // The prefix alone is 8 characters; at least one more must follow.
    if (!url.starts_with("https://") || url.size() <= 8) return false;
    return std::none_of(url.begin(), url.end(), [](char c) {
        return static_cast<unsigned char>(c) <= 0x20 || c == 0x7F || c == '"' || c == '<' || c == '>' ||
               c == '\\';
    });
}

std::string StorePageParser::PercentEncode(std::string_view text) {
    static constexpr char hex[] = "0123456789ABCDEF";
    std::string out;
    for (char ch : text) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += ch;
        } else {
            out += '%';
            // Works byte by byte: a space becomes %20, and a UTF-8 U+00E9 becomes %C3%A9.
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

}  // namespace ZUV::AppStore
