// The one hash service the rest of the system uses: the 32-byte SHA-256
// digest of a byte buffer, through the provider the start-up opened.  The
// accounts turn password texts into digests with it.
#pragma once

#include "foundation/containers/var_buf.h"

// Empties the output, then appends the digest of the input's bytes.  False,
// with the output left empty, for an empty input, an input longer than one
// provider call takes (65,535 bytes) or a provider that does not answer.
bool Sha256Digest(CUtlVarBuf& output, const CUtlVarBuf& input);
