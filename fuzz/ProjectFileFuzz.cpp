/*
 * Hands each fuzzer input to checkProjectFileInput; any failure text goes to stderr, then abort()
 * makes the fuzzer keep that input as a crash.
 */
#include "ProjectFileCheck.h"

#include <cstdio>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const unsigned char *data, size_t size)
{
    const QString failure = checkProjectFileInput(
        QByteArrayView(reinterpret_cast<const char *>(data), qsizetype(size)));
    if (!failure.isEmpty()) {
        std::fprintf(stderr, "%s\n", qPrintable(failure));
        std::abort();
    }
    return 0;
}
