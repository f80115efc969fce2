#pragma once
// Optional native classes that a phone build may carry beside the app, made by class name.
// A desktop build registers none, so callers take their fallback paths.
#include <functional>
#include <map>

#include <QObject>
#include <QString>

namespace jz {

// The photo library picker: answers "image_picked" with JPEG bytes, "cancelled" or "failed".
class NativePhotoPicker : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void pick_image() = 0;
signals:
    void image_picked(const QByteArray& jpeg);
    void cancelled();
    void failed(const QString& message);
};

// The share bridge: "save_image" answers "saved", "share_image" answers "finished".
class NativeShare : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;
    virtual void save_image(const QString& png_path) = 0;
    virtual void share_image(const QString& png_path, const QString& caption) = 0;
signals:
    void saved(bool ok, const QString& message);
    void finished(bool completed, const QString& activity);
};

class NativeBridges {
public:
    using Factory = std::function<QObject*()>;
    static constexpr const char* PHOTO_PICKER = "JorviZetPhotoPicker";
    static constexpr const char* SHARE = "JorviZetShare";

    void add(const QString& class_name, Factory factory);
    bool exists(const QString& class_name) const;

    // A new instance of the class, held until `release`; null when the class is absent
    // or is not of the expected kind.
    template <typename T>
    T* make(const QString& class_name) const {
        QObject* made = create(class_name);
        T* typed = qobject_cast<T*>(made);
        if (!typed) delete made;
        return typed;
    }

    // Lets an instance go after its first answer; any later answer reaches nobody.
    static void release(QObject* instance);

private:
    QObject* create(const QString& class_name) const;
    std::map<QString, Factory> _classes;
};

}  // namespace jz
