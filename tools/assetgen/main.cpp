// Draws every packaged picture of the app from shapes, gradients and text, and builds its 3D
// models from primitive meshes.
// Usage: jz_assetgen [assets folder]  (default: the assets folder of the source tree)
#include "AssetWriter.h"
#include "BadgePainter.h"
#include "CloudSeaPainter.h"
#include "CritterPainter.h"
#include "FacilityIconPainter.h"
#include "IslandLayoutTable.h"
#include "IslandMapModel.h"
#include "IslandModels.h"
#include "RoomScenePainter.h"
#include "StickerPainter.h"
#include "TilePainter.h"

#include <QGuiApplication>
#include <cstdio>

using namespace assetgen;

// Each picture and text file goes through the one AssetWriter, and no call's result is looked at
// here: a failed write does not stop the rest, and the writer's tally decides the exit status at
// the end.
int main(int argc, char** argv) {
    // Qt picks its platform plugin while QGuiApplication is constructed, so this has to come
    // first. Offscreen lets the tool run without a display; a value the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString root = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral(JZ_ASSETS_DIR);
    AssetWriter out(root);
    // The painter counts avatars from 0 but the file names count from 1, padded to two digits:
    // index 0 becomes C01.png and index 23 becomes C24.png.
    for (int i = 0; i < 24; ++i)
        out.png(QString("avatars/C%1.png").arg(i + 1, 2, 10, QChar('0')), CritterPainter::avatar(i, 256));
    // Stickers are numbered from 1 on both sides, so the loop includes COUNT and the same number
    // goes to the painter and into the name.
    for (int i = 1; i <= StickerPainter::COUNT; ++i)
        out.png(QString("chat/E%1.png").arg(i, 2, 10, QChar('0')), StickerPainter::sticker(i, 256));
    out.png("furniture/B01_round_party_table.png", RoomScenePainter::partyTable(800));
    out.png("backgrounds/A01_lobby_design.png", RoomScenePainter::portraitRoom(900, 1600));
    out.png("backgrounds/A02_lobby_night.png", RoomScenePainter::landscapeRoom(1600, 900, true));
    out.png("backgrounds/A02_landscape_lobby.png", RoomScenePainter::landscapeRoom(1600, 900, false));
    out.png("backgrounds/A03_home_clean.png", RoomScenePainter::homeClean(900, 1600));
    out.png("backgrounds/A03_home_hero.png", RoomScenePainter::homeHero(800));
    out.png("backgrounds/A03_home_design.png", RoomScenePainter::homeDesign(900, 1600));
    // Path and picture are both derived from the same id.
    for (int id : TilePainter::allIds()) out.png(TilePainter::relativePath(id), TilePainter::tile(id));
    out.png("games/D01.png", BadgePainter::mahjongCard(320));
    out.png("games/D02.png", BadgePainter::werewolfCard(320));
    out.png("games/D04.png", BadgePainter::islandCard(320));
    out.png("games/D07_undercover.png", BadgePainter::undercoverCard(320));
    out.text("aeroplane/game_card.svg", BadgePainter::aeroplaneCardSvg());
    out.png("aeroplane/cloud_sea.png", CloudSeaPainter::cloudSea(1600, 900));
    out.png("status/F01.png", BadgePainter::readyMark(128));
    out.png("status/F04.png", BadgePainter::robot(128));
    out.png("brand/jorvizet_logo.png", BadgePainter::logo(640, 396));
    out.text("kuloo_island/map_layout.json", QByteArray::fromStdString(IslandLayoutTable::json_text()));
    out.text("island_facilities/placements.json", QByteArray::fromStdString(IslandMapModel::placements_json()));
    out.png("island_facilities/item_shop_icon.png", FacilityIconPainter::shop(256));
    out.png("island_facilities/bank_icon.png", FacilityIconPainter::bank(256));
    out.png("island_facilities/ferry_icon.png", FacilityIconPainter::ferry(256));
    // The explicit length keeps zero bytes inside a model file; without it the data would end at
    // the first one.
    for (const ModelFile& m : IslandModels::files())
        out.text(m.path, QByteArray(reinterpret_cast<const char*>(m.bytes.data()), qsizetype(m.bytes.size())));
    std::printf("%d pictures and models written to %s\n", out.written(), qPrintable(root));
    return out.failed() == 0 ? 0 : 1;
}
