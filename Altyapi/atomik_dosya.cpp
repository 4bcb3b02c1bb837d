#include "Altyapi/atomik_dosya.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <map>
#include <memory>
#include <mutex>

namespace altyapi {

namespace {
std::mutex& harita_kilidi() { static std::mutex m; return m; }
std::map<QString, std::shared_ptr<std::mutex>>& kilitler() {
    static std::map<QString, std::shared_ptr<std::mutex>> h;
    return h;
}
std::shared_ptr<std::mutex> yol_kilidi(const QString& yol) {
    const QString anahtar = QFileInfo(yol).absoluteFilePath();
    std::lock_guard<std::mutex> k(harita_kilidi());
    auto& p = kilitler()[anahtar];
    if (!p) p = std::make_shared<std::mutex>();
    return p;
}
} // namespace

YolKilidi::YolKilidi(const QString& yol) {
    auto* p = new std::shared_ptr<std::mutex>(yol_kilidi(yol));
    (*p)->lock();
    kilit_ = p;
}

YolKilidi::~YolKilidi() {
    auto* p = static_cast<std::shared_ptr<std::mutex>*>(kilit_);
    (*p)->unlock();
    delete p;
}

QString dosya_esitle(QFile& f);  // atomik_dosya_posix.cpp / _win.cpp

YazmaSonucu atomik_yaz(const QString& hedef, const QByteArray& icerik, const QString& gecici_ek,
                       const YerDegistirici& yer_degistir) {
    YolKilidi kilit(hedef);
    YazmaSonucu sonuc;
    const QFileInfo bilgi(hedef);
    if (!QDir().mkpath(bilgi.absolutePath())) {
        sonuc.hata = QStringLiteral("klasör oluşturulamadı: %1").arg(bilgi.absolutePath());
        return sonuc;
    }
    const QString gecici = bilgi.absoluteFilePath() + gecici_ek;
    {
        QFile f(gecici);
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            sonuc.hata = f.errorString();
            return sonuc;
        }
        if (f.write(icerik) != icerik.size() || !f.flush()) {
            sonuc.hata = f.errorString();
            f.close();
            QFile::remove(gecici);
            return sonuc;
        }
        const QString e = dosya_esitle(f);
        f.close();
        if (!e.isEmpty()) {
            QFile::remove(gecici);
            sonuc.hata = e;
            return sonuc;
        }
    }
    const QString hata = yer_degistir ? yer_degistir(gecici, bilgi.absoluteFilePath())
                                      : yerine_koy(gecici, bilgi.absoluteFilePath());
    if (!hata.isEmpty()) {
        QFile::remove(gecici);
        sonuc.hata = hata;
        return sonuc;
    }
    sonuc.tamam = true;
    return sonuc;
}

} // namespace altyapi
