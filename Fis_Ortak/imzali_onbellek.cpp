#include "Fis_Ortak/imzali_onbellek.h"

#include "Altyapi/json_yazici.h"

#include <QFile>
#include <QFileInfo>

#include <chrono>
#include <optional>

namespace fis_ortak {

namespace {

// Whether a write now could still leave the file's time as the signature has it (two seconds
// cover the coarsest clock of the file systems in use).
bool zamani_yakin(const DosyaImzasi& imza) {
    const qint64 simdi =
        std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::file_clock::now().time_since_epoch()).count();
    return simdi - imza.degisim_ns < qint64(2'000'000'000);
}

std::optional<QByteArray> baytlar(const QString& yol) {
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly)) return std::nullopt;
    return f.readAll();
}

} // namespace

ImzaliOnbellekCekirdegi::ImzaliOnbellekCekirdegi(QString ad, int sinir) : ad_(std::move(ad)), sinir_(sinir) {}

std::shared_ptr<const void> ImzaliOnbellekCekirdegi::al(const QString& yol, const Cozucu& coz) {
    // The signature is taken before the read: a file changed meanwhile differs from it at the
    // next call and is read again.
    const std::optional<DosyaImzasi> imza = _dosya_imzasi(yol);
    if (!imza) return nullptr;
    const bool yakin = zamani_yakin(*imza);
    QByteArray onceki;
    {
        std::lock_guard<std::mutex> k(m_);
        if (auto it = girdiler_.find(imza->yol); it != girdiler_.end() && it->imza == *imza) {
            if (it->ham.isNull()) return it->nesne;
            onceki = it->ham;
        }
    }
    const std::optional<QByteArray> b = baytlar(yol);
    // Not kept: a file that could not be opened this time is tried again next time.
    if (!b) return nullptr;
    if (!onceki.isNull() && *b == onceki) {
        std::lock_guard<std::mutex> k(m_);
        if (auto it = girdiler_.find(imza->yol); it != girdiler_.end() && it->imza == *imza && it->ham == *b) {
            if (!yakin) it->ham = QByteArray();
            return it->nesne;
        }
    }
    std::shared_ptr<const void> nesne = coz(*b);
    bool kaydet = false;
    {
        std::lock_guard<std::mutex> k(m_);
        ++okuma_;
        if (!girdiler_.contains(imza->yol) && girdiler_.size() >= sinir_) girdiler_.clear();
        girdiler_.insert(imza->yol, Girdi{*imza, nesne, yakin ? *b : QByteArray()});
        kaydet = !kayitli_;
        kayitli_ = true;
    }
    if (kaydet) onbellek_kaydet(ad_, [this] { dus(); });
    return nesne;
}

void ImzaliOnbellekCekirdegi::dus() {
    std::lock_guard<std::mutex> k(m_);
    girdiler_.clear();
}

int ImzaliOnbellekCekirdegi::okuma() const {
    std::lock_guard<std::mutex> k(m_);
    return okuma_;
}

namespace {

ImzaliOnbellek<Json>& json_onbellegi() {
    static ImzaliOnbellek<Json> o(QStringLiteral("fis_ortak.json_dosyasi"), 32);
    return o;
}

} // namespace

std::shared_ptr<const Json> json_dosyasi(const QString& yol) {
    if (!QFileInfo::exists(yol)) return nullptr;
    std::shared_ptr<const Json> j = json_onbellegi().al(yol, [&yol](const QByteArray& b) {
        QByteArray metin = b;
        if (metin.startsWith("\xEF\xBB\xBF")) metin.remove(0, 3);
        altyapi::JsonHatasi hata;
        std::optional<Json> j = altyapi::json_coz(metin, &hata);
        if (!j) throw JsonOkumaHatasi(yol, hata.aciklama(), false, hata.teknik);
        return std::make_shared<const Json>(std::move(*j));
    });
    // Not a regular file, or not to be opened: the reader says why (or reads it, uncached).
    if (!j) j = std::make_shared<const Json>(json_oku(yol));
    return j;
}

int json_dosyasi_okuma_sayisi() { return json_onbellegi().okuma(); }

} // namespace fis_ortak
