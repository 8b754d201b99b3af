#pragma once

// The whole crypto toolbox of the engine: Base64, digests, AES-256-CFB, random bytes and
// constant-time comparison, all on OpenSSL EVP.
#include "engine/crypto/aes_cfb.h"
#include "engine/crypto/base64.h"
#include "engine/crypto/bytes.h"
#include "engine/crypto/constant_time.h"
#include "engine/crypto/md5.h"
#include "engine/crypto/random.h"
