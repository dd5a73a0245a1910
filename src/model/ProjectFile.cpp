#include "ProjectFile.h"

#include "Files.h"
#include "PoolPath.h"
#include "classDemo.h"
#include "platform/NumberText.h"
#include "platform/TextEncoding.h"
#include "platform/WholeFile.h"
#include "trace/DebugTrace.h"

#include <QtEndian>

#include <bit>
#include <cmath>
#include <limits>
#include <numeric>
#include <optional>
#include <span>
#include <vector>

namespace ProjectFile {

namespace {

constexpr int PStringLimit = 255;

void warn(const QString &message)
{
    DebugTrace::trace(QStringLiteral("ProjectFile: ") + message, DebugTrace::Warning);
}

// ----- writing -----

class Writer
{
public:
    explicit Writer(ByteOrder order)
        : out(order)
    {
    }

    BinaryWriter out;

    void text(const QString &value, const char *what)
    {
        if (!out.writePString(value))
            warn(QStringLiteral("the %1 is longer than 255 bytes and was cut: ")
                     .arg(QLatin1String(what))
                 + value);
    }

    void numberTable(const Array2D<float> &table)
    {
        out.writeSingle(table.ubound1());
        out.writeSingle(table.ubound2());
        for (int r = 0; r < table.rows(); ++r)
            out.writeSingles(table.row(r));
    }

    void numberTable(const Array2D<int> &table)
    {
        out.writeSingle(table.ubound1());
        out.writeSingle(table.ubound2());
        std::vector<float> cells(std::size_t(table.columns()));
        for (int r = 0; r < table.rows(); ++r) {
            const std::span<const int> row = table.row(r);
            std::copy(row.begin(), row.end(), cells.begin());
            out.writeSingles(cells);
        }
    }

    void stringTable(const Array2D<QString> &table)
    {
        out.writeSingle(table.ubound1());
        out.writeSingle(table.ubound2());
        for (int r = 0; r < table.rows(); ++r)
            for (int c = 0; c < table.columns(); ++c)
                chunked(table.at(r, c));
    }

    // A text of any length as a count and pieces of at most 255 bytes of UTF-8, never split
    // inside a character. A last piece of exactly 255 bytes is followed by an empty one, so a
    // plain text splits as 255-character pieces would.
    void chunked(const QString &value)
    {
        // At most three bytes per UTF-16 unit: such a text fits one piece.
        if (value.size() * 3 < PStringLimit) {
            out.writeSingle(0);
            out.writePString(value);
            return;
        }
        QList<QStringView> pieces;
        qsizetype start = 0;
        int bytes = 0;
        for (qsizetype i = 0; i < value.size();) {
            const char16_t unit = value.at(i).unicode();
            int width = 3;
            qsizetype units = 1;
            if (unit < 0x80) {
                width = 1;
            } else if (unit < 0x800) {
                width = 2;
            } else if (QChar::isHighSurrogate(unit) && i + 1 < value.size()
                       && value.at(i + 1).isLowSurrogate()) {
                width = 4;
                units = 2;
            }
            if (bytes + width > PStringLimit) {
                pieces.append(QStringView(value).mid(start, i - start));
                start = i;
                bytes = 0;
            }
            bytes += width;
            i += units;
        }
        pieces.append(QStringView(value).mid(start));
        if (bytes == PStringLimit)
            pieces.append(QStringView());
        out.writeSingle(double(pieces.size() - 1));
        for (const QStringView piece : pieces)
            out.writePString(piece.toString());
    }
};

// ----- reading -----

// A refusal while parsing: what was wrong; the parser adds where.
struct Refused
{
    QString why;
};

// Everything the file holds, read before anything of the project is touched.
struct Staged
{
    float version = 8.0f;
    std::optional<QString> engineType;
    float demoEndTime = 0.0f;
    float demoStartTime = 0.0f;
    bool fullScreen = false;
    bool panoramic = false;
    float rttHeight = 0.0f;
    float rttWidth = 0.0f;
    float screenHeight = 0.0f;
    float screenWidth = 0.0f;
    float textureDetail = 0.0f;
    std::optional<QList<classFBO>> fbos;
    std::optional<float> musicBPM;
    QString initialGraphic;
    QString finalGraphic;
    float barAlpha = 0.0f;
    double red = 0.0, green = 0.0, blue = 0.0;
    std::optional<classDemo::Coords> barCoords;
    Array2D<float> script;
    Array2D<float> parameters;
    Array2D<int> blendings;
    Array2D<QString> strings;
    QString demoName;
    bool loopMode = false;
    QStringList usedPoolFiles;
    QStringList refusedPoolFiles;
    // Texts that were no UTF-8, and where the first of them stood, with its text.
    int latin1Texts = 0;
    QString firstLatin1;
};

class Parser
{
public:
    Parser(QByteArrayView bytes, ByteOrder order)
        : in(bytes, order)
        , bytes(bytes)
        , order(order)
        , fileSize(bytes.size())
    {
    }

    Staged parse(float version, bool hasVersionRecord)
    {
        Staged s;
        s.version = version;
        const float v = version;
        if (hasVersionRecord)
            in.readPStringBytes(); // the version text, read once already
        if (v >= 5)
            s.engineType = text("engine type");
        s.demoEndTime = single("demo end time");
        s.demoStartTime = single("demo start time");
        s.fullScreen = boolean("full screen flag");
        s.panoramic = boolean("panoramic flag");
        s.rttHeight = single("render-to-texture height");
        s.rttWidth = single("render-to-texture width");
        s.screenHeight = single("screen height");
        s.screenWidth = single("screen width");
        s.textureDetail = single("texture detail");
        if (v >= 8)
            s.fbos = renderTargets();
        if (v > 1)
            s.musicBPM = single("music tempo");
        s.initialGraphic = text("loading screen initial graphic");
        s.finalGraphic = text("loading screen final graphic");
        s.barAlpha = single("progress bar alpha");
        s.red = real("progress bar colour");
        s.green = real("progress bar colour");
        s.blue = real("progress bar colour");
        if (v > 3) {
            classDemo::Coords coords;
            for (float &c : coords)
                c = single("progress bar rectangle");
            s.barCoords = coords;
        }
        const int rows = numberTable(s.script, "numeric rows of the sections");
        if (v > 5) {
            const int ids = upperBound("section IDs", 4) + 1;
            if (ids != rows)
                refuse(QStringLiteral("%1 section IDs for %2 sections").arg(ids).arg(rows));
            in.seek(in.position() + qsizetype(ids) * 4); // renumbered on loading
        }
        sameRows(numberTable(s.parameters, "parameter slots"), rows, "parameter slots");
        sameRows(numberTable(s.blendings, "blending slots"), rows, "blending slots");
        sameRows(stringTable(s.strings, v), rows, "string slots");
        s.demoName = text("demo name");
        s.loopMode = boolean("loop mode");
        if (v > 6)
            usedPoolFiles(s);
        if (!in.atEnd())
            refuse(QStringLiteral("%1 bytes follow the last record").arg(in.remaining()));
        s.latin1Texts = latin1Texts;
        s.firstLatin1 = firstLatin1;
        return s;
    }

    // Where the field that was read last begins.
    qsizetype fieldStart() const { return start; }

private:
    BinaryReader in;
    const QByteArrayView bytes;
    const ByteOrder order;
    const qsizetype fileSize;
    qsizetype start = 0;
    int latin1Texts = 0;
    QString firstLatin1;

    [[noreturn]] void refuse(const QString &why) { throw Refused { why }; }

    void check(const char *what)
    {
        if (in.failed())
            refuse(QStringLiteral("the file ends inside the %1").arg(QLatin1String(what)));
    }

    // Reads one field, remembering where it began, and refuses a file that ends inside it.
    template<typename T> T field(T (BinaryReader::*read)(), const char *what)
    {
        start = in.position();
        T value = (in.*read)();
        check(what);
        return value;
    }
    float single(const char *what) { return field(&BinaryReader::readSingle, what); }
    double real(const char *what) { return field(&BinaryReader::readDouble, what); }
    bool boolean(const char *what) { return field(&BinaryReader::readBoolean, what); }
    QByteArrayView textBytes(const char *what)
    {
        return field(&BinaryReader::readPStringBytes, what);
    }
    QString text(const char *what) { return decoded(textBytes(what), what); }

    QString decoded(QByteArrayView bytes, const char *what)
    {
        bool latin1 = false;
        QString value = textOfBytes(bytes, &latin1);
        if (latin1 && latin1Texts++ == 0)
            firstLatin1 = QStringLiteral("in the %1: %2").arg(QLatin1String(what), value);
        return value;
    }

    // An upper bound must be a whole number from -1 on, and the items it announces, each at
    // least minimumBytes long, must fit in the bytes that are left.
    int upperBound(const char *what, qint64 minimumBytes)
    {
        const float bound = single(what);
        if (!std::isfinite(bound) || bound != std::trunc(bound) || bound < -1.0f
            || double(bound) >= double(std::numeric_limits<int>::max()))
            refuse(QStringLiteral("the %1 announce an impossible upper bound %2")
                       .arg(QLatin1String(what), Str(bound)));
        if ((double(bound) + 1.0) * double(minimumBytes) > double(in.remaining()))
            refuse(QStringLiteral("the %1 announce %2 items, more than the %3 bytes left hold")
                       .arg(QLatin1String(what), Str(double(bound) + 1.0))
                       .arg(in.remaining()));
        return int(bound);
    }

    // The two upper bounds of a table, checked together: rows times columns cells of at least
    // minimumBytes each must fit in the bytes left, every row counts at least one byte even
    // without cells, and no table is wider than the file is long. So no table claims more
    // memory than the file's size accounts for, not even when it has no rows yet.
    std::pair<int, int> tableBounds(const char *what, qint64 minimumBytes)
    {
        const int rows = upperBound(what, 1) + 1;
        const int columns = upperBound(what, 0) + 1;
        if (columns > fileSize)
            refuse(QStringLiteral("the %1 announce %2 columns in a file of %3 bytes")
                       .arg(QLatin1String(what))
                       .arg(columns)
                       .arg(fileSize));
        const double cells = double(rows) * double(columns);
        if (cells * double(minimumBytes) > double(in.remaining()))
            refuse(QStringLiteral("the %1 announce %2 x %3 cells, more than the %4 bytes left hold")
                       .arg(QLatin1String(what))
                       .arg(rows)
                       .arg(columns)
                       .arg(in.remaining()));
        return { rows, columns };
    }

    template<typename T> int numberTable(Array2D<T> &table, const char *what)
    {
        const auto [rows, columns] = tableBounds(what, 4);
        table.redim(rows - 1, std::max(columns - 1, 0));
        // The bounds were checked against the bytes left, so the cells are taken straight
        // from the buffer: the numeric tables are most of a large file.
        const char *cell = bytes.data() + in.position();
        for (int r = 0; r < rows; ++r) {
            // A file's row may be empty where the table keeps one column: nothing to fill.
            const std::span<T> row = table.row(r).first(std::size_t(columns));
            for (T &value : row) {
                const quint32 raw = order == ByteOrder::BigEndian
                    ? qFromBigEndian<quint32>(cell)
                    : qFromLittleEndian<quint32>(cell);
                const float single = std::bit_cast<float>(raw);
                if constexpr (std::is_same_v<T, int>)
                    value = toInt32(single);
                else
                    value = single;
                cell += 4;
            }
        }
        in.seek(cell - bytes.data());
        return rows;
    }

    int stringTable(Array2D<QString> &table, float version)
    {
        const char *what = "string slots";
        const bool chunks = version >= 2;
        // A chunked cell is a count and at least one length byte.
        const auto [rows, columns] = tableBounds(what, chunks ? 5 : 1);
        table.redim(rows - 1, std::max(columns - 1, 0));
        for (int r = 0; r < rows; ++r) {
            for (int c = 0; c < columns; ++c)
                table.at(r, c) = chunks ? chunked() : text(what);
            // Old files kept the second and third string slot apart; they are one text now.
            if (!chunks && columns > 2) {
                table.at(r, 1) += table.at(r, 2);
                table.at(r, 2).clear();
            }
        }
        return rows;
    }

    // The pieces are joined before they are decoded: a writer that split a text by bytes may
    // have split a character.
    QString chunked()
    {
        const char *what = "string slots";
        const int last = upperBound("pieces of a string slot", 1);
        if (last < 0)
            refuse(QStringLiteral("a string slot announces no pieces"));
        const QByteArrayView first = textBytes(what);
        if (last == 0) // most texts are one piece: no copy
            return decoded(first, what);
        QByteArray value = first.toByteArray();
        for (int k = 1; k <= last; ++k)
            value += textBytes(what);
        return decoded(value, what);
    }

    void sameRows(int rows, int expected, const char *what)
    {
        if (rows != expected)
            refuse(QStringLiteral("%1 rows of %2 for %3 sections")
                       .arg(rows)
                       .arg(QLatin1String(what))
                       .arg(expected));
    }

    QList<classFBO> renderTargets()
    {
        const int count = upperBound("render targets", 3) + 1;
        QList<classFBO> fbos(count);
        for (classFBO &fbo : fbos) {
            fbo.width = text("render target width");
            fbo.height = text("render target height");
            fbo.format = text("render target format");
        }
        return fbos;
    }

    void usedPoolFiles(Staged &s)
    {
        const quint64 count = in.readUInt64();
        check("used pool files count");
        if (count > quint64(in.remaining()))
            refuse(QStringLiteral("%1 used pool files announced, more than the %2 bytes left hold")
                       .arg(count)
                       .arg(in.remaining()));
        for (quint64 i = 0; i < count; ++i) {
            QString entry = text("used pool files");
            entry.replace(u'\\', u'/');
            if (PoolPath::names(entry))
                s.usedPoolFiles.append(entry);
            else
                s.refusedPoolFiles.append(entry);
        }
    }
};

struct Version
{
    float number = 1.0f;
    bool hasRecord = false;
};

// The version number of the first record; a file whose first text makes no number of at least
// 1 is a version-1 file, which has no version record at all.
Version versionOf(QByteArrayView bytes)
{
    BinaryReader in(bytes);
    const QString text = in.readPString();
    const double x = in.failed() ? 0.0 : Val(text);
    if (x < 1.0)
        return {};
    return { float(x), true };
}

// Files before version 6 store no IDs: their sections are numbered on from the table's last ID
// by a rule whose IDs grow with the square of the row. Empty when the rule would pass the
// largest Int32, which it does at about 65,000 sections.
QList<int> oldRuleIDs(int lastId, int rows)
{
    QList<int> ids;
    qint64 last = lastId;
    for (int i = 0; i < rows; ++i) {
        const qint64 id = last + i + 1;
        if (id >= std::numeric_limits<int>::max())
            return {};
        ids.append(int(id));
        last = std::max(last, id + 1);
    }
    return ids;
}

// A pool name that could lead outside the pool stays in the project as the file has it, so that
// a Save gives it back unchanged, and the engine files leave it out; the user learns of it here.
void warnLeavingPool(const classDemo &demo)
{
    const auto check = [](const QString &what, const QString &name) {
        if (PoolPath::leavesPool(name))
            PoolPath::warnRefused(QStringLiteral("ProjectFile: ") + what, name);
    };
    check(QStringLiteral("loading screen initial graphic"), demo.GetLoaderInitialGraphic());
    check(QStringLiteral("loading screen final graphic"), demo.GetLoaderFinalGraphic());
    const classSections &table = *demo.sections;
    for (int row = 0; row < table.Count(); ++row) {
        for (const int slot : classSections::poolFileSlots(table.GetType(row)))
            check(QStringLiteral("section %1 string %2").arg(table.GetID(row)).arg(slot),
                  table.GetString(row, slot));
    }
}

void apply(Staged &s, classDemo &demo)
{
    const float v = s.version;
    if (s.engineType)
        demo.engineType = *s.engineType;
    demo.demoEndTime = s.demoEndTime;
    demo.demoStartTime = s.demoStartTime;
    demo.SetVideoFullScreen(s.fullScreen);
    demo.SetVideoPanoramic(s.panoramic);
    demo.SetVideoRTTHeight(toInt32(s.rttHeight));
    demo.SetVideoRTTWidth(toInt32(s.rttWidth));
    demo.SetVideoScreenHeight(toInt32(s.screenHeight));
    demo.SetVideoScreenWidth(toInt32(s.screenWidth));
    demo.SetVideoTextureDetail(toInt32(s.textureDetail));
    if (s.fbos)
        demo.FBOs = std::move(*s.fbos);
    if (s.musicBPM)
        demo.SetMusicBPM(*s.musicBPM);
    demo.SetLoaderInitialGraphic(s.initialGraphic);
    demo.SetLoaderFinalGraphic(s.finalGraphic);
    demo.SetLoaderBarAlpha(s.barAlpha);
    demo.SetLoaderBarColor(float(s.red), float(s.green), float(s.blue));
    const classDemo::Coords coords
        = s.barCoords.value_or(classDemo::Coords { 0.42f, 0.12f, 0.61f, 0.15f });
    demo.SetLoaderBarCoords(coords[0], coords[1], coords[2], coords[3]);

    // The table is filled in place: every holder of the project's table sees the file.
    classSections &table = *demo.sections;
    const int rows = s.script.rows();
    table.script = std::move(s.script);
    QList<int> ids;
    if (v <= 5) {
        ids = oldRuleIDs(table.lastsectionID, rows);
        if (ids.size() != rows)
            warn(QStringLiteral("the %1 sections are numbered from 1, as the numbering of files "
                                "before version 6 would pass the largest ID")
                     .arg(rows));
    }
    if (ids.size() != rows) {
        ids.resize(rows);
        std::iota(ids.begin(), ids.end(), 1);
    }
    table.IDs = ids;
    // The next new section gets an ID above every loaded one.
    for (const int id : std::as_const(ids)) {
        if (table.lastsectionID <= id)
            table.lastsectionID = id + 1;
    }
    table.parameters = std::move(s.parameters);
    table.blendings = std::move(s.blendings);
    table.strings = std::move(s.strings);
    table.widenToTypes();

    demo.SetDemoName(s.demoName);
    demo.SetDemoLoopMode(s.loopMode);
    if (s.latin1Texts > 0)
        warn(QStringLiteral("%1 texts are not UTF-8 and were read one byte per character "
                            "(Latin-1), the first %2")
                 .arg(s.latin1Texts)
                 .arg(s.firstLatin1));
    for (const QString &entry : std::as_const(s.refusedPoolFiles))
        PoolPath::warnRefused(QStringLiteral("ProjectFile: used pool file"), entry);
    warnLeavingPool(demo);
}

} // namespace

QStringList usedPoolFiles(const classDemo &demo)
{
    QStringList list;
    const FolderItem pool = demo.GetDataFolder().child(QStringLiteral("pool"));
    if (pool.exists())
        Files::getUsedFileSystem(list, pool, QStringLiteral("/"));
    return list;
}

QByteArray write(const classDemo &demo, const QStringList &usedPoolFiles, ByteOrder order)
{
    Writer w(order);
    BinaryWriter &out = w.out;
    const classSections &table = *demo.sections;
    // Reserving the size that plain texts take saves copying a large file while it grows.
    qsizetype textBytes = 0;
    for (int r = 0; r < table.strings.rows(); ++r)
        for (int c = 0; c < table.strings.columns(); ++c)
            textBytes += 5 + table.strings.at(r, c).size();
    const qsizetype numberCells = qsizetype(table.script.rows()) * table.script.columns()
        + table.IDs.size() + qsizetype(table.parameters.rows()) * table.parameters.columns()
        + qsizetype(table.blendings.rows()) * table.blendings.columns();
    out.reserve(4096 + 4 * numberCells + textBytes);

    out.writePString(QString::fromLatin1(WrittenVersion));
    w.text(demo.engineType, "engine type");
    out.writeSingle(demo.demoEndTime);
    out.writeSingle(demo.demoStartTime);
    out.writeBoolean(demo.GetVideoFullScreen());
    out.writeBoolean(demo.GetVideoPanoramic());
    out.writeSingle(demo.GetVideoRTTHeight());
    out.writeSingle(demo.GetVideoRTTWidth());
    out.writeSingle(demo.GetVideoScreenHeight());
    out.writeSingle(demo.GetVideoScreenWidth());
    out.writeSingle(demo.GetVideoTextureDetail());
    out.writeSingle(double(demo.FBOs.size()) - 1);
    for (const classFBO &fbo : demo.FBOs) {
        w.text(fbo.width, "render target width");
        w.text(fbo.height, "render target height");
        w.text(fbo.format, "render target format");
    }
    out.writeSingle(demo.GetMusicBPM());
    w.text(demo.GetLoaderInitialGraphic(), "loading screen initial graphic");
    w.text(demo.GetLoaderFinalGraphic(), "loading screen final graphic");
    out.writeSingle(demo.GetLoaderBarAlpha());
    const Color color = demo.GetLoaderBarColor();
    out.writeDouble(redOf(color) / 255.0);
    out.writeDouble(greenOf(color) / 255.0);
    out.writeDouble(blueOf(color) / 255.0);
    for (const float c : demo.GetLoaderBarCoords())
        out.writeSingle(c);

    w.numberTable(table.script);
    out.writeSingle(double(table.IDs.size()) - 1);
    for (const int id : table.IDs)
        out.writeSingle(id);
    w.numberTable(table.parameters);
    w.numberTable(table.blendings);
    w.stringTable(table.strings);

    w.text(demo.GetDemoName(), "demo name");
    out.writeBoolean(demo.GetDemoLoopMode());

    QStringList kept;
    for (const QString &entry : usedPoolFiles) {
        if (entry.toUtf8().size() > PStringLimit)
            warn(QStringLiteral("left out the used pool file longer than 255 bytes: ") + entry);
        else
            kept.append(entry);
    }
    out.writeInt64(kept.size());
    for (const QString &entry : std::as_const(kept))
        out.writePString(entry);
    return out.data();
}

ReadResult read(QByteArrayView bytes, classDemo &demo)
{
    ReadResult result;
    const Version version = versionOf(bytes);
    result.version = version.number;
    QString firstError;
    for (const ByteOrder order : { ByteOrder::BigEndian, ByteOrder::LittleEndian }) {
        Parser parser(bytes, order);
        try {
            Staged staged = parser.parse(version.number, version.hasRecord);
            result.usedPoolFiles = staged.usedPoolFiles;
            apply(staged, demo);
            result.ok = true;
            result.order = order;
            return result;
        } catch (const Refused &refused) {
            if (firstError.isEmpty())
                firstError
                    = QStringLiteral("%1 (at byte %2)").arg(refused.why).arg(parser.fieldStart());
        }
    }
    result.error = QStringLiteral("Not a readable project file: ") + firstError;
    return result;
}

bool save(const classDemo &demo, const QString &path, QString *error, QByteArray *written)
{
    QString why;
    const QByteArray bytes = write(demo, usedPoolFiles(demo));
    if (WholeFile::write(path, bytes, why)) {
        if (written)
            *written = bytes;
        return true;
    }
    if (error)
        *error = why;
    return false;
}

ReadResult load(const QString &path, classDemo &demo, QByteArray *bytesRead)
{
    QString error;
    const std::optional<QByteArray> bytes = WholeFile::read(path, MaxBytes, error);
    if (!bytes) {
        ReadResult result;
        result.error = QStringLiteral("The project file could not be opened: ") + error;
        return result;
    }
    if (bytesRead)
        *bytesRead = *bytes;
    return read(*bytes, demo);
}

} // namespace ProjectFile
