#pragma once
// The dice effect's caption card: the thrower's title, the result line and a subtitle, painted
// on a dark rounded box at the card's opacity.
#include <QString>
#include <QWidget>

namespace jz {

class IslandDiceCard : public QWidget {
    Q_OBJECT
public:
    explicit IslandDiceCard(QWidget* parent = nullptr);

    void set_texts(const QString& title, const QString& result, const QString& subtitle);
    void set_title(const QString& title);
    void set_opacity(float opacity);
    const QString& title() const { return _title; }
    const QString& result() const { return _result; }
    const QString& subtitle() const { return _subtitle; }
    float opacity() const { return _opacity; }

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    QString _title, _result, _subtitle;
    float _opacity = 0;
};

}  // namespace jz
