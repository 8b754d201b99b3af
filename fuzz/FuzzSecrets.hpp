#pragma once

// The secrets of the envelope test vectors (tests/engine/crypto/data/envelope.json), so that
// the request and reply bodies of the vectors are valid seeds. Fuzzing only.
namespace Fuzz {

inline constexpr const char* kPayloadKey = "k3Y9pQ2wX7vB1nM5zL8cR4tJ6hF0dS2a";
inline constexpr const char* kSigningSalt = "S4lT7eNv3L0pE8sIgN1nG5aLtQ2wE6rT";
inline constexpr const char* kFormSigningSalt = "F0rMsAlT9x8c7v6b5n4m3l2k1j0h9g8f";

}  // namespace Fuzz
