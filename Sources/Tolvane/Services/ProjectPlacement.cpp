/*
 * Places each project on the map. A user override found by full or home-relative path wins. Next
 * comes a built-in seed whose path ends the relative path, and last a city picked by a stable hash
 * of the relative path, with a small offset. Overrides live in a JSON array support file: parsing
 * keeps the valid entries and writes one sentence per bad one, and overridesFrom keys each entry
 * under its own path and its home-relative form. persistResolvedGeo appends the current placement
 * of each unplaced project to that file, refusing to rewrite a file with bad entries and setting
 * an unparsable one aside first.
 */
#include "ProjectPlacement.h"

#include "Log.h"
#include "OutsideText.h"
#include "SupportFiles.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QSet>
#include <cmath>
#include <cstdlib>

namespace {
QString relativeToHome(const QString &path) {
    const QString homePrefix = QDir::homePath() + QLatin1Char('/');
    // Only paths strictly under home lose the prefix. With home /home/a, the path /home/a/x/y
    // becomes x/y, while /home/a itself and /home/ab stay as given.
    return path.startsWith(homePrefix) ? path.mid(homePrefix.size()) : path;
}

// 64-bit FNV-1a over UTF-8: the same text lands on the same point in every run.
qint64 stableHash(const QString &text) {
    quint64 hash = 14695981039346656037ULL;
    for (const char byte : text.toUtf8()) {
        hash ^= quint8(byte);
        hash *= 1099511628211ULL;
    }
    // The bits are reinterpreted as signed, so the result may be negative; resolve handles both
    // signs.
    return qint64(hash);
}
} // namespace

const QList<GeoSeed> &ProjectPlacement::seedGeo() {
    // Folders of the workstation's long-lived projects, pinned to the districts they are named after.
    static const QList<GeoSeed> seeds = {
        {QStringLiteral("至关重要/tolvane"), QStringLiteral("杭州 · 未来科技城"), 30.2812, 120.0085},
        {QStringLiteral("至关重要/dotfiles"), QStringLiteral("上海 · 陆家嘴"), 31.2397, 121.4998},
        {QStringLiteral("至关重要/notes"), QStringLiteral("北京 · 中关村"), 39.9834, 116.3162},
        {QStringLiteral("至关重要的lab/map-experiments"), QStringLiteral("深圳 · 南山科技园"), 22.5404,
         113.9346},
        {QStringLiteral("至关重要的lab/edge-gateway"), QStringLiteral("新加坡 · 滨海湾"), 1.283, 103.8545},
        {QStringLiteral("至关重要的lab/payments-sandbox"), QStringLiteral("约翰内斯堡 · 桑顿"), -26.1076,
         28.0545},
        {QStringLiteral("重要不可删除/archive"), QStringLiteral("开普敦 · 海滨"), -33.9249, 18.4241},
        {QStringLiteral("重要不可删除/thesis"), QStringLiteral("成都 · 高新区"), 30.5702, 104.0647},
    };
    return seeds;
}

const QList<GeoCity> &ProjectPlacement::cityPool() {
    static const QList<GeoCity> cities = {
        {QStringLiteral("杭州"), 30.2741, 120.1551}, {QStringLiteral("上海"), 31.2304, 121.4737},
        {QStringLiteral("深圳"), 22.5431, 114.0579}, {QStringLiteral("北京"), 39.9042, 116.4074},
        {QStringLiteral("广州"), 23.1291, 113.2644}, {QStringLiteral("成都"), 30.5728, 104.0668},
        {QStringLiteral("重庆"), 29.563, 106.5516},  {QStringLiteral("南京"), 32.0603, 118.7969},
        {QStringLiteral("武汉"), 30.5928, 114.3055}, {QStringLiteral("西安"), 34.3416, 108.9398},
        {QStringLiteral("厦门"), 24.4798, 118.0894}, {QStringLiteral("青岛"), 36.0671, 120.3826},
    };
    return cities;
}

GeoPlacement ProjectPlacement::resolve(const QString &path, const GeoOverrides &overrides,
                                       const QList<GeoSeed> &seeds, const QList<GeoCity> &cities) {
    const QString relative = relativeToHome(path);
    if (!overrides.isEmpty()) {
        // The full path is tried first, then the home-relative form.
        auto found = overrides.constFind(path);
        if (found == overrides.constEnd()) found = overrides.constFind(relative);
        if (found != overrides.constEnd()) return {found->placeLabel, found->latitude, found->longitude};
    }
    for (const GeoSeed &seed : seeds)
        if (relative.endsWith(seed.path)) return {seed.placeLabel, seed.latitude, seed.longitude};

    const qint64 hash = stableHash(relative);
    // Taking the magnitude in unsigned arithmetic avoids negating the most negative value. cities
    // must hold at least one entry for the modulo.
    const quint64 magnitude = hash < 0 ? quint64(0) - quint64(hash) : quint64(hash);
    const GeoCity &city = cities.at(int(magnitude % quint64(cities.size())));
    // hash % 1000 keeps the sign of hash, so llabs gives 0 to 999 and an offset of 0 to 0.0999
    // degrees. A remainder of -437 gives 0.0437, which is added to the latitude and taken from the
    // longitude.
    const double jitter = double(std::llabs(hash % 1000)) / 10000.0;
    return {city.name + QStringLiteral(" · 自动落点"), city.latitude + jitter, city.longitude - jitter};
}

namespace {
const QString geoFileName = QString::fromLatin1(SupportFiles::geoOverridesName);

// Why one entry of the file cannot place a project, or nothing when it can.
std::optional<QString> entryProblem(const QJsonValue &entry) {
    if (!entry.isObject()) return QStringLiteral("不是 JSON 对象");
    const QJsonObject object = entry.toObject();
    // Both text fields are checked before the coordinates, and an entry is reported by its first
    // problem only.
    for (const char *key : {"path", "placeLabel"}) {
        const QJsonValue value = object.value(QLatin1String(key));
        if (value.isUndefined()) return QStringLiteral("缺少 %1").arg(QLatin1String(key));
        if (!value.isString()) return QStringLiteral("%1 不是文本").arg(QLatin1String(key));
    }
    // An empty path is refused, while an empty placeLabel is allowed.
    if (object.value(QLatin1String("path")).toString().isEmpty()) return QStringLiteral("path 为空");
    const struct {
        const char *key;
        double limit;
    } coordinates[] = {{"latitude", 90}, {"longitude", 180}};
    for (const auto &coordinate : coordinates) {
        const QJsonValue value = object.value(QLatin1String(coordinate.key));
        if (value.isUndefined()) return QStringLiteral("缺少 %1").arg(QLatin1String(coordinate.key));
        if (!value.isDouble()) return QStringLiteral("%1 不是数字").arg(QLatin1String(coordinate.key));
        // A point off the globe would put the map's camera and rings nowhere.
        if (!(std::abs(value.toDouble()) <= coordinate.limit))
            return QStringLiteral("%1 超出范围（±%2）")
                .arg(QLatin1String(coordinate.key))
                .arg(coordinate.limit);
    }
    return std::nullopt;
}
} // namespace

GeoOverridesFile ProjectPlacement::parseOverridesFile(const QByteArray &bytes) {
    GeoOverridesFile file;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Anything that is not a JSON array, including bytes that fail to parse, marks the whole file
    // unreadable, with no seeds.
    if (!document.isArray()) {
        file.unreadable = true;
        return file;
    }
    const QJsonArray entries = document.array();
    for (qsizetype index = 0; index < entries.size(); ++index) {
        if (const std::optional<QString> problem = entryProblem(entries.at(index))) {
            // Entries count from 1 in the message: a bad entry at index 0 is named item 1.
            file.problems.append(geoFileName + QStringLiteral(" 第 %1 项无效：").arg(index + 1) + *problem +
                                 QStringLiteral("，已忽略"));
            continue;
        }
        GeoSeed seed = *GeoSeed::fromJson(entries.at(index).toObject());
        // Only the label is bounded. The path is kept as given so it still matches project paths.
        seed.placeLabel = OutsideText::bounded(seed.placeLabel, OutsideText::nameLimit);
        file.seeds.append(seed);
    }
    return file;
}

GeoOverridesFile ProjectPlacement::readOverridesFile() {
    const auto bytes = SupportFiles::read(geoFileName);
    // When read gives nothing, the result is empty, neither unreadable nor with problems.
    return bytes ? parseOverridesFile(*bytes) : GeoOverridesFile{};
}

GeoOverrides ProjectPlacement::loadOverrides() {
    return overridesFrom(readOverridesFile());
}

GeoOverrides ProjectPlacement::overridesFrom(const GeoOverridesFile &file) {
    GeoOverrides overrides;
    const QString homePrefix = QDir::homePath() + QLatin1Char('/');
    for (const GeoSeed &seed : file.seeds) {
        overrides.insert(seed.path, seed);
        // Under home, each seed is also found by its relative path, matching the relative lookup
        // in resolve.
        if (seed.path.startsWith(homePrefix)) overrides.insert(seed.path.mid(homePrefix.size()), seed);
    }
    return overrides;
}

void ProjectPlacement::saveOverrides(const QList<GeoSeed> &seeds) {
    QJsonArray list;
    for (const GeoSeed &seed : seeds)
        list.append(seed.toJson());
    SupportFiles::writeAtomically(QString::fromLatin1(SupportFiles::geoOverridesName),
                                  QJsonDocument(list).toJson(QJsonDocument::Compact));
}

void ProjectPlacement::persistResolvedGeo(const QList<GitProject> &projects) {
    const QString fileName = QString::fromLatin1(SupportFiles::geoOverridesName);
    // Read again right before writing: the user may have edited the file during the scan.
    QList<GeoSeed> seeds;
    // changed starts true so that a missing file, or one set aside, is written even when no
    // project is new. Reading a usable file resets it.
    bool changed = true;
    if (const auto bytes = SupportFiles::read(fileName)) {
        const GeoOverridesFile stored = parseOverridesFile(*bytes);
        if (!stored.problems.isEmpty()) {
            // Rewriting would drop what the user meant by it; the entry waits for their fix.
            qCInfo(lcTolvane).noquote() << fileName << "holds entries it cannot use: not pinning placements";
            return;
        }
        if (stored.unreadable) {
            // If the unreadable file cannot be set aside, nothing is written, so the user's text
            // is not overwritten.
            if (!SupportFiles::setAside(SupportFiles::supportDir() + QLatin1Char('/') + fileName)) return;
        } else {
            seeds = stored.seeds;
            changed = false;
        }
    }
    QSet<QString> placed;
    for (const GeoSeed &seed : seeds)
        placed.insert(seed.path);
    for (const GitProject &project : projects) {
        // Both forms are checked because a stored seed may name a project by its full path or by
        // its home-relative path.
        if (placed.contains(project.path) || placed.contains(relativeToHome(project.path))) continue;
        // The project's current label and coordinates are pinned, and overrides win in resolve, so
        // later runs place it the same way.
        seeds.append({project.path, project.placeLabel, project.latitude, project.longitude});
        placed.insert(project.path);
        changed = true;
    }
    // A usable file whose seeds already cover every project is left untouched.
    if (changed) saveOverrides(seeds);
}
