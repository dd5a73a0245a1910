#include "GifHeader.h"

#include "HeaderBytes.h"

#include <algorithm>
#include <array>

namespace GifHeader {

namespace {

constexpr int ImageSeparator = 0x2C;
constexpr int ExtensionIntroducer = 0x21;
constexpr int MaxCodes = 4096;

// Skips a colour table when the flags say one follows.
void skipColourTable(HeaderBytes &bytes, int flags)
{
    if (flags & 0x80)
        bytes.skip(3 * (2 << (flags & 7)));
}

void skipSubBlocks(HeaderBytes &bytes)
{
    while (const int size = bytes.u8())
        bytes.skip(size);
}

// The codes of LZW data in sub-blocks, least significant bit first.
class CodeReader
{
public:
    explicit CodeReader(HeaderBytes &bytes)
        : m_bytes(bytes)
    {
    }

    // The next code of the width; none once the data ends.
    std::optional<int> next(int width)
    {
        while (m_bitCount < width) {
            if (m_blockLeft == 0) {
                m_blockLeft = m_bytes.u8();
                if (m_blockLeft == 0 || m_bytes.ranOut())
                    return std::nullopt;
            }
            m_bits |= quint32(m_bytes.u8()) << m_bitCount;
            if (m_bytes.ranOut())
                return std::nullopt;
            m_bitCount += 8;
            --m_blockLeft;
        }
        const int code = int(m_bits & ((1u << width) - 1));
        m_bits >>= width;
        m_bitCount -= width;
        return code;
    }

private:
    HeaderBytes &m_bytes;
    quint32 m_bits = 0;
    int m_bitCount = 0;
    int m_blockLeft = 0;
};

// The pixels that the LZW data holds, up to the claimed count. Only the length of each code's
// string is kept: a code adds the string of the code before it and one pixel more.
qint64 lzwPixels(HeaderBytes &bytes, qint64 claimed)
{
    const int minimumSize = bytes.u8();
    if (bytes.ranOut() || minimumSize < 1 || minimumSize > 11)
        return 0;
    const int clear = 1 << minimumSize;
    const int end = clear + 1;
    std::array<qint64, MaxCodes> lengths;
    std::fill(lengths.begin(), lengths.begin() + clear, 1);
    int width = minimumSize + 1;
    int nextCode = clear + 2;
    int previous = -1;
    qint64 held = 0;
    CodeReader codes(bytes);
    while (held < claimed) {
        const std::optional<int> code = codes.next(width);
        if (!code || *code == end)
            break;
        if (*code == clear) {
            width = minimumSize + 1;
            nextCode = clear + 2;
            previous = -1;
            continue;
        }
        qint64 length = 0;
        if (previous < 0) {
            if (*code > clear)
                break;
            length = 1;
        } else if (*code < nextCode && *code != end) {
            length = lengths[size_t(*code)];
        } else if (*code == nextCode) {
            length = lengths[size_t(previous)] + 1;
        } else {
            break; // a code not yet defined: the decoders stop here
        }
        if (previous >= 0 && nextCode < MaxCodes)
            lengths[size_t(nextCode++)] = lengths[size_t(previous)] + 1;
        if (nextCode == 1 << width && width < 12)
            ++width;
        held += length;
        previous = *code;
    }
    return std::min(held, claimed);
}

} // namespace

std::optional<PictureClaim> claim(QByteArrayView bytes)
{
    if (!bytes.startsWith("GIF87a") && !bytes.startsWith("GIF89a"))
        return std::nullopt;
    HeaderBytes gif(bytes, 6);
    PictureClaim claim;
    claim.format = "GIF";
    claim.walked = "LZW data";
    claim.width = gif.le16();
    claim.height = gif.le16();
    skipColourTable(gif, gif.u8());
    gif.skip(2); // background and aspect
    // Extensions may come before the first frame; a file that ends before it holds none of
    // the picture its screen claims.
    for (int block = gif.u8(); !gif.ranOut(); block = gif.u8()) {
        if (block == ExtensionIntroducer) {
            gif.skip(1);
            skipSubBlocks(gif);
        } else if (block == ImageSeparator) {
            gif.skip(4); // place on the screen
            const int width = gif.le16();
            const int height = gif.le16();
            if (gif.ranOut())
                break;
            claim.width = width;
            claim.height = height;
            skipColourTable(gif, gif.u8());
            claim.heldPixels = lzwPixels(gif, claim.width * claim.height);
            break;
        } else {
            break;
        }
    }
    if (!claim.hasReadableSize())
        return std::nullopt;
    return claim;
}

} // namespace GifHeader
