// The packaged pictures: every path the app names is committed, loads, is not blank, and the
// sets that players tell apart (avatars, stickers, tiles) are visibly distinct.
#include "PackagedFiles.h"
#include "GameManifest.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <bitset>
#include <cmath>
#include <vector>

namespace {

// The full path of a picture below assets/, found the way the app finds its packaged files.
QString packaged(const QString& relative) {
    return QString::fromStdString(jz::packaged_path(("assets/" + relative).toStdString()));
}

QImage load(const QString& relative, QByteArray* format = nullptr) {
    QImageReader reader(packaged(relative));
    if (format) *format = reader.format();
    return reader.read().convertToFormat(QImage::Format_ARGB32);
}

QStringList numbered(const QString& pattern, int count) {
    QStringList out;
    for (int i = 1; i <= count; ++i) out << pattern.arg(i, 2, 10, QChar('0'));
    return out;
}

QStringList tilePaths() {
    QStringList out;
    for (const char* suit : {"wan", "tong", "tiao"})
        for (int v = 1; v <= 9; ++v) out << QString("mahjong/tiles/%1/%1_%2.png").arg(suit).arg(v, 2, 10, QChar('0'));
    for (const char* word : {"dong", "nan", "xi", "bei", "zhong", "fa", "bai"})
        out << QString("mahjong/tiles/zipai/zipai_%1.png").arg(word);
    return out;
}

// Luminance of a pixel laid over mid grey, so transparent areas count as flat.
double luma(QRgb px) {
    const double a = qAlpha(px) / 255.0;
    auto ch = [&](int c) { return c / 255.0 * a + 0.5 * (1 - a); };
    return 0.299 * ch(qRed(px)) + 0.587 * ch(qGreen(px)) + 0.114 * ch(qBlue(px));
}

double lumaVariance(const QImage& img) {
    double sum = 0, sq = 0;
    long n = 0;
    for (int y = 0; y < img.height(); y += 2)
        for (int x = 0; x < img.width(); x += 2) {
            const double l = luma(img.pixel(x, y));
            sum += l;
            sq += l * l;
            ++n;
        }
    const double mean = sum / n;
    return sq / n - mean * mean;
}

// Difference hash: 8 × 8 bits of "brighter than the right neighbour" on a 9 × 8 grey thumbnail.
std::bitset<64> dhash(const QImage& img) {
    const QImage small = img.scaled(9, 8, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::bitset<64> bits;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) bits[y * 8 + x] = luma(small.pixel(x, y)) > luma(small.pixel(x + 1, y));
    return bits;
}

// Colour hash: the mean colour of each cell of a 4 × 4 grid, so that two drawings of one shape
// in different colours also count as different.
std::vector<QColor> colourCells(const QImage& img) {
    const QImage small = img.scaled(4, 4, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
    std::vector<QColor> out;
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 4; ++x) out.push_back(QColor::fromRgba(small.pixel(x, y)));
    return out;
}

double colourDistance(const std::vector<QColor>& a, const std::vector<QColor>& b) {
    double worst = 0;
    for (size_t i = 0; i < a.size(); ++i) {
        const double d = std::abs(a[i].red() - b[i].red()) + std::abs(a[i].green() - b[i].green()) +
                         std::abs(a[i].blue() - b[i].blue()) + std::abs(a[i].alpha() - b[i].alpha());
        worst = std::max(worst, d);
    }
    return worst;
}

struct Expected {
    QStringList paths;
    int width;   // 0: any
    int height;
    bool square;
    bool alpha;  // drawn on transparency (figures, marks) rather than full-bleed art
};

std::vector<Expected> everyPicture() {
    return {
        {numbered("avatars/C%1.png", 24), 256, 256, true, true},
        {numbered("chat/E%1.png", 16), 256, 256, true, true},
        {{"backgrounds/A01_lobby_design.png", "backgrounds/A03_home_clean.png", "backgrounds/A03_home_design.png"},
         900, 1600, false, false},
        {{"backgrounds/A02_lobby_night.png", "backgrounds/A02_landscape_lobby.png", "aeroplane/cloud_sea.png"},
         1600, 900, false, false},
        {{"backgrounds/A03_home_hero.png", "furniture/B01_round_party_table.png"}, 800, 800, true, true},
        {{"games/D01.png", "games/D02.png", "games/D04.png", "games/D07_undercover.png"}, 320, 320, true, false},
        {{"status/F01.png", "status/F04.png"}, 128, 128, true, true},
        {{"brand/jorvizet_logo.png"}, 640, 396, false, true},
        {tilePaths(), 233, 294, false, true},
    };
}

}  // namespace

TEST(PackagedPictures, EveryNamedPathLoadsAtItsSizeAndIsNotBlank) {
    int count = 0;
    for (const Expected& group : everyPicture()) {
        for (const QString& path : group.paths) {
            SCOPED_TRACE(path.toStdString());
            QByteArray format;
            const QImage img = load(path, &format);
            ASSERT_FALSE(img.isNull()) << "missing or unreadable";
            EXPECT_EQ(format, "png");
            EXPECT_EQ(img.width(), group.width);
            EXPECT_EQ(img.height(), group.height);
            EXPECT_GT(lumaVariance(img), 0.004) << "looks blank";
            if (group.alpha) {
                EXPECT_EQ(qAlpha(img.pixel(0, 0)), 0) << "corner should be transparent";
            } else {
                EXPECT_EQ(qAlpha(img.pixel(img.width() / 2, img.height() / 2)), 255);
            }
            ++count;
        }
    }
    EXPECT_EQ(count, 24 + 16 + 3 + 3 + 2 + 4 + 2 + 1 + 34);
}

TEST(PackagedPictures, EveryGameOfTheCatalogueHasItsCard) {
    for (const char* id : {"mahjong", "monopoly", "aeroplane", "werewolf", "undercover"}) {
        SCOPED_TRACE(id);
        ASSERT_TRUE(jz::GameManifest::has(id));
        const std::string icon = jz::GameManifest::get_game(id).icon;
        ASSERT_EQ(icon.rfind("assets/", 0), 0u);
        EXPECT_FALSE(QImage(QString::fromStdString(jz::packaged_path(icon))).isNull()) << icon;
    }
}

TEST(PackagedPictures, AeroplaneCardIsAVectorPicture) {
    QImageReader reader(packaged("aeroplane/game_card.svg"));
    EXPECT_EQ(reader.format(), "svg");
    reader.setScaledSize(QSize(160, 160));
    const QImage img = reader.read().convertToFormat(QImage::Format_ARGB32);
    ASSERT_FALSE(img.isNull()) << reader.errorString().toStdString();
    EXPECT_GT(lumaVariance(img), 0.004);
}

TEST(PackagedPictures, AvatarsAndStickersArePairwiseDistinct) {
    const struct { const char* name; QStringList paths; } sets[] = {
        {"avatars", numbered("avatars/C%1.png", 24)},
        {"stickers", numbered("chat/E%1.png", 16)},
    };
    for (const auto& set : sets) {
        std::vector<std::bitset<64>> hashes;
        std::vector<std::vector<QColor>> colours;
        for (const QString& path : set.paths) {
            const QImage img = load(path);
            hashes.push_back(dhash(img));
            colours.push_back(colourCells(img));
        }
        for (size_t i = 0; i < hashes.size(); ++i)
            for (size_t j = i + 1; j < hashes.size(); ++j) {
                const size_t shape = (hashes[i] ^ hashes[j]).count();
                const double colour = colourDistance(colours[i], colours[j]);
                EXPECT_TRUE(shape >= 6 || colour >= 60)
                    << set.name << ": " << set.paths[int(i)].toStdString() << " and " << set.paths[int(j)].toStdString()
                    << " look alike (shape bits " << shape << ", colour " << colour << ")";
            }
    }
}

// Tiles share one body, so they are compared on their faces (the part the table cuts out: the
// 201 × 255 area from (16, 15)), pixel by pixel on a thumbnail sharp enough to tell numerals apart.
TEST(PackagedPictures, TileFacesArePairwiseDistinct) {
    const QStringList paths = tilePaths();
    std::vector<QImage> faces;
    for (const QString& path : paths)
        faces.push_back(load(path).copy(16, 15, 201, 255).scaled(50, 64, Qt::IgnoreAspectRatio, Qt::SmoothTransformation));
    for (size_t i = 0; i < faces.size(); ++i)
        for (size_t j = i + 1; j < faces.size(); ++j) {
            double diff = 0;
            for (int y = 0; y < 64; ++y)
                for (int x = 0; x < 50; ++x) diff += std::abs(luma(faces[i].pixel(x, y)) - luma(faces[j].pixel(x, y)));
            diff /= 50 * 64;
            EXPECT_GT(diff, 0.02) << paths[int(i)].toStdString() << " and " << paths[int(j)].toStdString();
        }
}

// The portrait room page pins seats to picture coordinates of its background and lays its table
// picture on a square of 0.88 × the width, centred on (0.505, 0.382), top 0.203 of a side above
// it. Every seat must stand on the painted rug or table, and the table must be painted exactly
// where the table picture goes.
TEST(PackagedPictures, PortraitRoomSeatsStandOnTheDrawnStage) {
    const QImage bg = load("backgrounds/A01_lobby_design.png");
    const QImage table = load("furniture/B01_round_party_table.png");
    ASSERT_FALSE(bg.isNull());
    ASSERT_FALSE(table.isNull());
    const double side = 0.88 * bg.width();
    const QPointF tableTopLeft(0.505 * bg.width() - side / 2, 0.382 * bg.height() - 0.203 * side);
    const QColor rug("#7fd3c4");
    const QPointF seats[] = {
        {0.25, 0.64}, {0.28, 0.43}, {0.72, 0.42}, {0.8, 0.63},                                  // table layout feet
        {0.22, 0.56}, {0.22, 0.34}, {0.5, 0.29}, {0.78, 0.34}, {0.86, 0.47}, {0.5, 0.58}, {0.14, 0.45}, {0.78, 0.56},  // circle
    };
    for (const QPointF& uv : seats) {
        SCOPED_TRACE(QString("seat at (%1, %2)").arg(uv.x()).arg(uv.y()).toStdString());
        const QPoint px(int(uv.x() * bg.width()), int(uv.y() * bg.height()));
        const QPointF inTable = (QPointF(px) - tableTopLeft) * (table.width() / side);
        const bool onTable = table.rect().contains(inTable.toPoint()) && qAlpha(table.pixel(inTable.toPoint())) > 200;
        const QColor c = QColor::fromRgb(bg.pixel(px));
        const int d = std::abs(c.red() - rug.red()) + std::abs(c.green() - rug.green()) + std::abs(c.blue() - rug.blue());
        EXPECT_TRUE(onTable || d < 90) << "neither rug nor table under the seat: " << c.name().toStdString();
    }
    // The painted table matches the table picture laid over it.
    int compared = 0, off = 0;
    for (int y = 0; y < table.height(); y += 23)
        for (int x = 0; x < table.width(); x += 23) {
            const QRgb t = table.pixel(x, y);
            if (qAlpha(t) < 255) continue;
            const QPoint at = (tableTopLeft + QPointF(x, y) * (side / table.width())).toPoint();
            const QRgb b = bg.pixel(at);
            ++compared;
            if (std::abs(qRed(t) - qRed(b)) + std::abs(qGreen(t) - qGreen(b)) + std::abs(qBlue(t) - qBlue(b)) > 60) ++off;
        }
    EXPECT_GT(compared, 200);
    EXPECT_LT(off, compared / 10);
}

// The landscape room page places its seats and table in the middle band between its two side
// columns, not by picture coordinates; the backgrounds' rug must lie under all six seat points
// and the table's foot on the usual screens, from a phone held sideways to full HD.
TEST(PackagedPictures, LandscapeRoomSeatsStandOnTheRug) {
    const struct { const char* path; double focusY; } pictures[] = {
        {"backgrounds/A02_lobby_night.png", 0.5}, {"backgrounds/A02_landscape_lobby.png", 0.55}};
    const QSize screens[] = {{844, 390}, {1024, 600}, {1280, 720}, {1280, 800}, {1600, 900}, {1920, 1080}};
    auto clamp = [](double v, double lo, double hi) { return std::min(std::max(v, lo), hi); };
    for (const auto& pic : pictures) {
        const QImage bg = load(pic.path);
        ASSERT_FALSE(bg.isNull());
        for (const QSize& screen : screens) {
            const double W = screen.width(), H = screen.height(), pad = 16;
            const double scale = std::max(W / bg.width(), H / bg.height());
            const QPointF origin((W - bg.width() * scale) * 0.5, (H - bg.height() * scale) * pic.focusY);
            const double leftW = clamp(W * 0.2, 236, 290), rightW = clamp(W * 0.22, 280, 340);
            const double stripH = clamp(H * 0.2, 140, 180);
            const double x0 = pad + leftW + pad, x1 = W - rightW - 2 * pad, cw = x1 - x0, cx = (x0 + x1) / 2;
            const double floorY = H - pad - stripH - 12;
            const double figH = clamp(std::min(H * 0.3, cw * 0.22), 130, 240);
            const double tableW = std::min(cw * 0.4, 2 * figH);
            const double backY = floorY - 0.5 * tableW + 0.2 * figH;
            const QPointF points[] = {
                {cx - 0.12 * cw, backY}, {cx + 0.12 * cw, backY},
                {cx - 0.33 * cw, backY + 0.15 * figH}, {cx + 0.33 * cw, backY + 0.15 * figH},
                {cx - 0.43 * cw, floorY}, {cx + 0.43 * cw, floorY},
                {cx, floorY - 0.78 * tableW + 0.735 * tableW},  // the table's foot
            };
            for (const QPointF& pt : points) {
                SCOPED_TRACE(QString("%1 on %2x%3 at (%4, %5)").arg(pic.path).arg(W).arg(H).arg(pt.x()).arg(pt.y()).toStdString());
                const QPoint in = ((pt - origin) / scale).toPoint();
                ASSERT_TRUE(bg.rect().contains(in));
                // The rug's field is blue-green; the floor, its rim and the wall's base are warm.
                const QRgb c = bg.pixel(in);
                EXPECT_GT(qBlue(c) - qRed(c), 30) << QColor(c).name().toStdString();
            }
        }
    }
}

// The app reads the committed files and never runs the generator; this checks that those files
// are still what the generator draws, so a changed drawing cannot go out without its pictures.
TEST(PackagedPictures, CommittedFilesMatchTheGenerator) {
    QTemporaryDir out;
    ASSERT_TRUE(out.isValid());
    QProcess gen;
    gen.start(QStringLiteral(JZ_ASSETGEN), {out.path()});
    ASSERT_TRUE(gen.waitForFinished(240000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    QDir fresh(out.path());
    int files = 0;
    std::vector<QString> stack{QString()};
    while (!stack.empty()) {
        const QString dir = stack.back();
        stack.pop_back();
        for (const QFileInfo& info : QDir(fresh.filePath(dir)).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot)) {
            const QString rel = dir.isEmpty() ? info.fileName() : dir + "/" + info.fileName();
            if (info.isDir()) { stack.push_back(rel); continue; }
            SCOPED_TRACE(rel.toStdString());
            ++files;
            if (rel.endsWith(".svg") || rel.endsWith(".json") || rel.endsWith(".glb")) {
                QFile a(info.filePath()), b(packaged(rel));
                ASSERT_TRUE(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
                EXPECT_EQ(a.readAll(), b.readAll());
                continue;
            }
            const QImage made = QImage(info.filePath()).convertToFormat(QImage::Format_ARGB32);
            const QImage kept = load(rel);
            ASSERT_EQ(made.size(), kept.size());
            int worst = 0;
            for (int y = 0; y < made.height(); ++y)
                for (int x = 0; x < made.width(); ++x) {
                    const QRgb m = made.pixel(x, y), k = kept.pixel(x, y);
                    worst = std::max({worst, std::abs(qRed(m) - qRed(k)), std::abs(qGreen(m) - qGreen(k)),
                                      std::abs(qBlue(m) - qBlue(k)), std::abs(qAlpha(m) - qAlpha(k))});
                }
            EXPECT_LE(worst, 8) << "regenerate the pictures: jz_assetgen";
        }
    }
    EXPECT_EQ(files, 90 + 3 + 1 + 45 + 1 + 1);  // pictures, facility icons, map layout and placements, models, the map, the aeroplane sky
}
