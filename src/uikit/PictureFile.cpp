#include "PictureFile.h"

#include "PictureClaim.h"
#include "platform/WholeFile.h"

#include <QBuffer>
#include <QImageReader>

#include <stb_image.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

namespace PictureFile {

namespace {

// What one reader made of the bytes: the picture, or why not, and whether that is the
// decoder's own word on what is wrong rather than a plain refusal. A damaged picture is no
// picture whatever another reader makes of it.
struct Reading
{
    QImage image;
    QString why;
    bool decoderSaidWhy = false;
    bool damaged = false;
};

// Qt's readers tell why they fail, and Qt's JPEG reader that it made up what it could not
// decode, only in Qt's log, in their own category, as libjpeg words it. While a picture is
// decoded on a thread, what Qt's readers log there is kept back; what is not taken as why
// goes on as it came. Qt's message handler is ours only while some thread decodes.
class ReaderLog
{
public:
    ReaderLog()
    {
        const std::lock_guard lock(installing);
        if (decoding++ == 0)
            previous = qInstallMessageHandler(&keep);
        current = this;
    }
    ~ReaderLog()
    {
        current = nullptr;
        {
            const std::lock_guard lock(installing);
            if (--decoding == 0) {
                // A handler put in place over ours meanwhile passes on to ours: both stay.
                const QtMessageHandler replaced = qInstallMessageHandler(previous);
                if (replaced != &keep)
                    qInstallMessageHandler(replaced);
            }
        }
        for (const Message &kept : std::as_const(m_messages)) {
            const QMessageLogContext context(nullptr, 0, nullptr, kept.category);
            passOn(kept.type, context, kept.text);
        }
    }
    ReaderLog(const ReaderLog &) = delete;
    ReaderLog &operator=(const ReaderLog &) = delete;

    // The last message, which for a reader that gives up says why; none of them goes on.
    QString take()
    {
        const QString last = m_messages.isEmpty() ? QString() : m_messages.last().text;
        m_messages.clear();
        return last;
    }
    // The first message that says the picture is damaged: libjpeg's words for data that ends
    // early or cannot be decoded, where it makes up the rest of the picture. It does not go on.
    QString takeDamage()
    {
        static const QLatin1String damage[] = {
            QLatin1String("premature end"),
            QLatin1String("bad Huffman code"),
            QLatin1String("bad arithmetic code"),
            QLatin1String("instead of RST"),
        };
        for (qsizetype i = 0; i < m_messages.size(); ++i) {
            const QString text = m_messages.at(i).text;
            for (const QLatin1String &words : damage) {
                if (text.contains(words, Qt::CaseInsensitive)) {
                    m_messages.removeAt(i);
                    return text;
                }
            }
        }
        return {};
    }

private:
    struct Message
    {
        QtMsgType type;
        const char *category; // a category's name lives as long as the program
        QString text;
    };

    static void keep(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        if (current && context.category
            && std::strncmp(context.category, "qt.gui.imageio", 14) == 0) {
            current->m_messages.append({ type, context.category, message });
            return;
        }
        passOn(type, context, message);
    }
    // Also for a message that reaches this handler once it is out of place again.
    static void passOn(QtMsgType type, const QMessageLogContext &context, const QString &message)
    {
        // Another thread may log while this handler is first put in place.
        QtMessageHandler next = nullptr;
        while (!(next = previous.load()))
            std::this_thread::yield();
        next(type, context, message);
    }

    static inline std::mutex installing;
    static inline int decoding = 0;
    static inline std::atomic<QtMessageHandler> previous = nullptr;
    static inline thread_local ReaderLog *current = nullptr;
    QList<Message> m_messages;
};

// Qt picks the reader by the content alone: a format named by the file's suffix makes its
// TGA reader warn about every file it refuses.
Reading decodeWithQt(const QByteArray &bytes)
{
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    ReaderLog log;
    Reading reading;
    const QByteArray format = reader.format();
    const QString formatName = QString::fromLatin1(format).toUpper();
    reading.image = reader.read();
    if (!reading.image.isNull()) {
        const QString damage = log.takeDamage();
        if (damage.isEmpty())
            return reading;
        reading.image = QImage();
        reading.decoderSaidWhy = reading.damaged = true;
        reading.why = QStringLiteral("Its %1 picture is damaged: %2.").arg(formatName, damage);
        return reading;
    }
    const QString logged = log.take();
    reading.decoderSaidWhy = !logged.isEmpty();
    const QString why = reading.decoderSaidWhy ? logged : reader.errorString();
    reading.why = format.isEmpty()
        ? QStringLiteral("It holds no picture in a format that is read: %1.").arg(why)
        : QStringLiteral("Its %1 picture cannot be decoded: %2.").arg(formatName, why);
    return reading;
}

// The bytes as stb reads them, noting whether a decoder wanted more than they hold. stb gives
// zeros for what is missing, so a header that claims a picture its data does not hold would
// otherwise come back as a picture of that size.
class StbSource
{
public:
    explicit StbSource(const QByteArray &bytes)
        : m_bytes(bytes)
    {
    }

    stbi_io_callbacks callbacks() const { return { &read, &skip, &atEnd }; }
    bool ranShort() const { return m_ranShort; }

private:
    static int read(void *user, char *data, int size)
    {
        auto *source = static_cast<StbSource *>(user);
        const int count = int(std::min<qsizetype>(size, source->remaining()));
        // The first read fills stb's own buffer, which it fills again, with what is left, only
        // when a decoder wants another byte; any other read is for bytes a decoder needs.
        if (!source->m_buffer)
            source->m_buffer = data;
        if (count == 0 || (count < size && data != source->m_buffer))
            source->m_ranShort = true;
        std::memcpy(data, source->m_bytes.constData() + source->m_position, size_t(count));
        source->m_position += count;
        return count;
    }
    static void skip(void *user, int count)
    {
        auto *source = static_cast<StbSource *>(user);
        if (count > source->remaining())
            source->m_ranShort = true;
        source->m_position += std::min<qsizetype>(count, source->remaining());
    }
    static int atEnd(void *user) { return static_cast<StbSource *>(user)->remaining() == 0; }

    qsizetype remaining() const { return m_bytes.size() - m_position; }

    const QByteArray &m_bytes;
    qsizetype m_position = 0;
    const char *m_buffer = nullptr;
    bool m_ranShort = false;
};

Reading decodeWithStb(const QByteArray &bytes)
{
    Reading reading;
    int width = 0, height = 0, channels = 0;
    {
        StbSource header(bytes);
        const stbi_io_callbacks callbacks = header.callbacks();
        if (!stbi_info_from_callbacks(&callbacks, &header, &width, &height, &channels))
            return reading;
    }
    reading.decoderSaidWhy = true;
    if (width <= 0 || height <= 0 || qint64(width) * height > MaxPixels) {
        reading.why = QStringLiteral("Its picture of %1 x %2 pixels is not read: a picture has "
                                     "at most %3 pixels.")
                          .arg(width)
                          .arg(height)
                          .arg(MaxPixels);
        return reading;
    }
    // The channels as stored, but for grey with alpha, which no image format holds as it is, and
    // for a Softimage PIC file: its reader decodes into four channels and converts them to the
    // channels asked for even when it could not decode them, which crashes unless it is asked
    // for the four it has.
    const bool softimage = bytes.startsWith("\x53\x80\xF6\x34");
    const int wanted = channels == 2 || softimage ? 4 : 0;
    StbSource source(bytes);
    const stbi_io_callbacks callbacks = source.callbacks();
    stbi_uc *pixels
        = stbi_load_from_callbacks(&callbacks, &source, &width, &height, &channels, wanted);
    if (source.ranShort()) {
        stbi_image_free(pixels);
        reading.why = QStringLiteral("Its picture data ends before the picture does.");
        return reading;
    }
    if (!pixels) {
        const QString why = QString::fromLatin1(stbi_failure_reason());
        reading.decoderSaidWhy = !why.isEmpty();
        reading.why = QStringLiteral("Its picture cannot be decoded: %1.").arg(why);
        return reading;
    }
    const int stored = wanted ? wanted : channels;
    const QImage::Format format = stored == 1 ? QImage::Format_Grayscale8
        : stored == 3                         ? QImage::Format_RGB888
        : stored == 4                         ? QImage::Format_RGBA8888
                                              : QImage::Format_Invalid;
    // The image keeps stb's pixels as they are, so that a picture is held once; it does not
    // take them when it cannot be made.
    reading.image = QImage(
        pixels, width, height, qsizetype(width) * stored, format, &stbi_image_free, pixels);
    if (reading.image.isNull())
        stbi_image_free(pixels);
    return reading;
}

} // namespace

QImage read(const QString &path, QString &error)
{
    if (path.isEmpty())
        return {};
    const std::optional<QByteArray> bytes = WholeFile::read(path, MaxFileBytes, error);
    return bytes ? decode(*bytes, error) : QImage();
}

QImage decode(const QByteArray &bytes, QString &error)
{
    if (bytes.isEmpty()) {
        error = QStringLiteral("It is empty.");
        return {};
    }
    if (bytes.size() > MaxFileBytes) {
        error = QStringLiteral("It is larger than %1 MB.").arg(MaxFileBytes / (1024 * 1024));
        return {};
    }
    if (const std::optional<PictureClaim> claim = PictureClaim::of(bytes)) {
        error = claim->shortfall(bytes.size());
        if (!error.isEmpty())
            return {};
    }
    const Reading qt = decodeWithQt(bytes);
    if (!qt.image.isNull())
        return qt.image;
    if (qt.damaged) {
        error = qt.why;
        return {};
    }
    const Reading stb = decodeWithStb(bytes);
    if (!stb.image.isNull())
        return stb.image;
    // Why, as the decoder that said what is wrong says it, Qt's first; else Qt's refusal. Qt
    // guesses a format from a few bytes and mostly refuses without a word, as with a TGA file
    // that it takes for an icon.
    error = !qt.decoderSaidWhy && stb.decoderSaidWhy ? stb.why : qt.why;
    return {};
}

} // namespace PictureFile
