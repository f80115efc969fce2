#pragma once
// Joining a room ("join"): by scanning the host's QR code with the camera or from a photo, by
// the four-character room code, or by the host's address. The camera runs only while the scan
// tab is shown and the panel is open. The nearby panel reports its joins the same way.
#include <QString>

#include <nlohmann/json.hpp>

#include "JZModal.h"

namespace jz {

class Caption;
class InputField;
class QrCameraService;
class QrScanner;

class JoinPanel : public JZModal {
    Q_OBJECT
public:
    // The cameras the scanner uses; none: the system's. Tests put their own.
    static inline QrCameraService* cameras = nullptr;

    // Shows the outcome of a join request: pending, joined at once, or refused.
    static void report_join(ModalHost* host, const nlohmann::json& result);

    SegmentedControl* tabs() const { return tabs_; }
    QrScanner* scanner() const { return scanner_; }
    Caption* status() const { return status_; }
    InputField* code_input() const { return code_; }
    InputField* address_input() const { return address_; }

    // A text read by the scanner or from a photo.
    void take_text(const QString& text);
    void join_code();
    void join_address();
    void pick_photo();

protected:
    void build() override;

private:
    void show_tab(int index);
    void build_scan_page(QWidget* page);
    void build_code_page(QWidget* page);
    void build_address_page(QWidget* page);
    void set_status(const QString& source);

    SegmentedControl* tabs_ = nullptr;
    QWidget* pages_[3] = {nullptr, nullptr, nullptr};
    QrScanner* scanner_ = nullptr;
    Caption* status_ = nullptr;
    InputField* code_ = nullptr;
    InputField* address_ = nullptr;
};

}  // namespace jz
