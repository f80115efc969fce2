// The party animals: the 24 preset avatars, and the figures of the home page's hero picture.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QRectF>
#include <vector>

namespace assetgen {

enum class Ears { Pointed, Round, Long, Floppy, Tufts, BigRound, Fluffy, Side, None, Horns, Antlers, Gills };
enum class Face { Plain, Panda, Fox, Penguin, Owl, Tiger, Beak, Koala, Snout, Monkey, Raccoon, Mane,
                  Wool, Cheeks, Whiskers, Frog, Spots, Bill };
enum class Extra { None, PartyHat, Bow, Glasses, Flower, Headphones, Crown, Star };

struct Critter {
    QColor fur;
    QColor light;   // muzzle, belly and face patches
    QColor shirt;
    QColor mark;    // stripes, patches, mane, wool, ear colour of the panda
    Ears ears;
    Face face;
    Extra extra;
    bool cheer = false;  // arms up
};

class CritterPainter {
public:
    // The preset avatars "C01".."C24", in id order.
    static const std::vector<Critter>& presets();
    // One critter drawn into `box` (square): feet on its bottom edge, head in its upper half.
    static void paint(QPainter& p, const Critter& c, const QRectF& box);
    static QImage avatar(int index, int size);

private:
    static void ears(QPainter& p, const Critter& c, bool front);
    static void head(QPainter& p, const Critter& c);
    static void face(QPainter& p, const Critter& c);
    static void body(QPainter& p, const Critter& c);
    static void extra(QPainter& p, const Critter& c);
};

}  // namespace assetgen
