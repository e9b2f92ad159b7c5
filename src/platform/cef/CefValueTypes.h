#pragma once

#include <memory>

namespace plat {

// The runtime's kinds of value, with its numbers.
enum class TCefValueType {
    VTYPE_INVALID = 0,
    VTYPE_NULL = 1,
    VTYPE_BOOL = 2,
    VTYPE_INT = 3,
    VTYPE_DOUBLE = 4,
    VTYPE_STRING = 5,
    VTYPE_BINARY = 6,
    VTYPE_DICTIONARY = 7,
    VTYPE_LIST = 8
};

class TCefBinaryValue;
class TCefValue;
class TCefListValue;
class TCefDictionaryValue;

// Values are shared: a child read from a list or dictionary is the one it holds, so changes made
// through it show in its holder. Values handed to a setter are copied.
using ICefBinaryValue = std::shared_ptr<TCefBinaryValue>;
using ICefValue = std::shared_ptr<TCefValue>;
using ICefListValue = std::shared_ptr<TCefListValue>;
using ICefDictionaryValue = std::shared_ptr<TCefDictionaryValue>;

} // namespace plat
