/*
 * Maps a primitive type code to a fixed name through a switch, so a code without a case, such as 4
 * or 200, gives "unknown" rather than failing.
 */
#include "platform/nrbf_format.h"

// The returned views point at string literals, so callers may keep them for the life of the
// program.
std::string_view NrbfPrimitiveName(NrbfPrimitive newType) {
    switch (newType) {
        case NrbfPrimitive::Boolean:
            return "Boolean";
        case NrbfPrimitive::Byte:
            return "Byte";
        case NrbfPrimitive::Char:
            return "Char";
        case NrbfPrimitive::Decimal:
            return "Decimal";
        case NrbfPrimitive::Double:
            return "Double";
        case NrbfPrimitive::Int16:
            return "Int16";
        case NrbfPrimitive::Int32:
            return "Int32";
        case NrbfPrimitive::Int64:
            return "Int64";
        case NrbfPrimitive::SByte:
            return "SByte";
        case NrbfPrimitive::Single:
            return "Single";
        case NrbfPrimitive::TimeSpan:
            return "TimeSpan";
        case NrbfPrimitive::DateTime:
            return "DateTime";
        case NrbfPrimitive::UInt16:
            return "UInt16";
        case NrbfPrimitive::UInt32:
            return "UInt32";
        case NrbfPrimitive::UInt64:
            return "UInt64";
        case NrbfPrimitive::Null:
            return "Null";
        case NrbfPrimitive::String:
            return "String";
        // A byte cast straight from a stream can hold a value outside the enumeration; None lands
        // here too.
        default:
            return "unknown";
    }
}
