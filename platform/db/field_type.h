#pragma once

namespace platform::db {

// Kinds of values the layer carries. Every server number (numeric, integer, float) is a
// Float held as double, keys included.
enum class FieldType { Unknown, String, Float, Boolean, Date, DateTime, Blob };

} // namespace platform::db
