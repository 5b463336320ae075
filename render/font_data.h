#pragma once

/// DejaVu Sans cut to printable ASCII, embedded at build time from the system's font package (see
/// render/CMakeLists.txt).
extern const unsigned char kDejaVuSans[];
/// Number of bytes in kDejaVuSans.
extern const unsigned long kDejaVuSansSize;
