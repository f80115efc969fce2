#pragma once
// The long-lived localisation node of the app: owns the catalogues (`I18n`) and turns its
// locale switches into a Qt signal, so widgets follow the language for as long as they live.
#include <QObject>

#include "I18n.h"

namespace jz {

class I18nService : public QObject {
    Q_OBJECT
public:
    explicit I18nService(QObject* parent = nullptr);
    ~I18nService() override;

    static I18nService* instance();
    // `I18n::initialize` with the system's language.
    static void initialize(const std::string& preference = "");

    // Connects `slot` of `receiver` to `changed` once, however often it is called; the
    // connection ends with the receiver. Nothing while the service is absent.
    template <typename Receiver, typename Slot>
    static void connect_changed(Receiver* receiver, Slot slot) {
        if (I18nService* service = instance())
            QObject::connect(service, &I18nService::changed, receiver, slot, Qt::UniqueConnection);
    }

signals:
    void changed();

private:
    I18n _i18n;
};

}  // namespace jz
