#pragma once

namespace fraktal {

// Thrown where a drawing stops because it was asked to (not an error).
struct Zeichenabbruch { };

} // namespace fraktal
