/*
 * Keeps the e-Beyan API key and the accountant's tax number in the credential store, and supplies
 * the web addresses the program opens. The key is cut into numbered pieces, and a header record
 * holds the tax number and the piece count. Saving cleans and checks the input, deletes the old
 * entries, writes the pieces and writes the header last; reading starts from the header and joins
 * the pieces. Addresses come from the settings or a built-in default, with a separate check on
 * whether one may be opened.
 */
#include "Cekirdek/beyanname/ebeyan_api.h"

#include "Altyapi/json_yazici.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"

#include <QRegularExpression>
#include <algorithm>
#include <QUrl>

namespace cekirdek::ebeyan_api {

using musteri_sifre::SifreHatasi;

namespace {

const QString YAZMA_ETIKETI = QStringLiteral("e-Beyan API anahtarı");

// Pieces are numbered from 1, and reading, saving and deleting all rely on that.
QString parca_hesabi(int i) { return KASA_HESABI + QLatin1Char('_') + QString::number(i); }

} // namespace

bool etkin() { return qEnvironmentVariable(ORTAM_ANAHTARI) == QLatin1String("1"); }

std::shared_ptr<kasa::Kasa> _kasa() { return musteri_sifre::_kasa(); }

Bilgi bilgi_oku() {
    const auto k = _kasa();
    Bilgi b;
    const kasa::KasaSonucu s = k->oku(KASA_HESABI);
    // No record simply means nothing was saved and gives an empty result, while any other failed
    // read goes to the shared error handler.
    if (s.durum == kasa::KasaDurumu::KayitYok) return b;
    if (!s.tamam()) musteri_sifre::_okuma_hatasi(s);
    const auto j = altyapi::json_coz(s.deger.toUtf8());
    if (!j || !j->is_object()) return b;
    if (auto it = j->find("vkn"); it != j->end() && it->is_string())
        b.vkn = kimlik_temiz(altyapi::qs(it->get<std::string>()));
    int parca = 0;
    // The count comes from stored text, so it is clamped to the range that bilgi_sil can also
    // clear.
    if (auto it = j->find("parca"); it != j->end() && it->is_number_integer())
        parca = int(std::clamp<qint64>(it->get<qint64>(), 0, SILME_SINIRI));
    if (parca <= 0) {
        // The older layout: the key in the header itself.
        if (auto it = j->find("anahtar"); it != j->end() && it->is_string())
            b.anahtar = anahtar_temiz(altyapi::qs(it->get<std::string>()));
        return b;
    }
    QString anahtar;
    for (int i = 1; i <= parca; ++i) {
        const kasa::KasaSonucu p = k->oku(parca_hesabi(i));
        if (!p.tamam() || p.deger.trimmed().isEmpty()) {
            // A key with a piece missing is no key: it would fail at the service and, copied,
            // would end up truncated in the other program.
            gunluk::gunlukcu(QStringLiteral("ebeyan_api"))
                .warning(QStringLiteral("e-Beyan API anahtarının %1. parçası okunamadı").arg(i));
            return b;
        }
        anahtar += p.deger.trimmed();
    }
    b.anahtar = anahtar;
    return b;
}

// Both parts are needed. A store that cannot be read counts as not saved, so callers need not
// handle exceptions.
bool kayitli() {
    try {
        const Bilgi b = bilgi_oku();
        return !b.anahtar.isEmpty() && !b.vkn.isEmpty();
    } catch (...) {
        return false;
    }
}

QString kimlik_temiz(const QString& vkn) {
    QString d;
    for (const QChar c : vkn)
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9')) d.append(c);
    return d;
}

QString anahtar_temiz(const QString& anahtar) {
    static const QRegularExpression bosluk(QStringLiteral("\\s+"));
    QString a = anahtar;
    // Blanks go first, so "Bearer abc" becomes "Bearerabc" and then "abc", and a key pasted over
    // several lines is joined.
    a.remove(bosluk);
    if (a.startsWith(QLatin1String("bearer"), Qt::CaseInsensitive)) a.remove(0, 6);
    return a;
}

void bilgi_kaydet(const QString& anahtar, const QString& vkn, bool vkn_zorunlu) {
    // Read before anything is deleted, because a blank argument means that the stored value is
    // kept.
    const Bilgi eski = bilgi_oku();
    QString a = anahtar_temiz(anahtar);
    if (a.isEmpty()) a = eski.anahtar;
    const QString verilen = kimlik_temiz(vkn);
    const QString v = verilen.isEmpty() ? eski.vkn : verilen;
    if (a.isEmpty()) throw SifreHatasi(QStringLiteral("API anahtarı girilmedi."));
    // A stored number is checked again only when one is required; a newly given one must always
    // have 10 or 11 digits.
    if ((vkn_zorunlu || !verilen.isEmpty()) && v.size() != 10 && v.size() != 11)
        throw SifreHatasi(QStringLiteral("Mali müşavirin VKN'si (10 hane) ya da TCKN'si (11 hane) girilmeli."));
    if (a.size() > _PARCA * EN_COK_PARCA)
        throw SifreHatasi(
            QStringLiteral("API anahtarı beklenenden çok uzun — tamamını kopyaladığınızdan emin olun."));
    const auto k = _kasa();
    // Runs after all checks, so rejected input leaves the old key in place. Clearing first also
    // removes surplus pieces of a longer old key.
    bilgi_sil();
    int parca = 0;
    for (qsizetype bas = 0; bas < a.size(); bas += _PARCA)
        musteri_sifre::_yaz(k, parca_hesabi(++parca), a.mid(bas, _PARCA), YAZMA_ETIKETI);
    // Last, so that only a complete key reads back.
    const QString baslik = QStringLiteral("{\"vkn\": %1, \"parca\": %2}")
                               .arg(altyapi::qs(altyapi::Json(altyapi::ss(v)).dump()), QString::number(parca));
    musteri_sifre::_yaz(k, KASA_HESABI, baslik, YAZMA_ETIKETI);
}

void bilgi_sil() {
    try {
        const auto k = kasa::kasa();
        if (!k) return;
        // Counts up until a piece cannot be deleted and does not consult the header, so pieces
        // without a header are cleared too.
        for (int i = 1; i <= SILME_SINIRI; ++i) {
            const kasa::KasaSonucu s = k->sil(parca_hesabi(i));
            if (s.durum == kasa::KasaDurumu::Erisilemez) return;
            if (!s.tamam()) break;
        }
        k->sil(KASA_HESABI);
    } catch (...) {
    }
}

int kasa_temizle_sure() { return 60; }

namespace {

QString adres_ayari(const char* anahtar, const QString& varsayilan) {
    const auto d = ayarlar::deger(QString::fromLatin1(anahtar));
    // A setting that is blank or not text falls back on the default.
    if (d.is_string()) {
        const QString a = altyapi::qs(d.get<std::string>()).trimmed();
        if (!a.isEmpty()) return a;
    }
    return varsayilan;
}

} // namespace

QString dijital_vd_adresi() { return adres_ayari(DIJITAL_VD_AYARI, DIJITAL_VD); }

QString sgk_ebildirge_adresi() { return adres_ayari(SGK_EBILDIRGE_AYARI, SGK_EBILDIRGE); }

bool acilabilir_adres(const QString& adres) {
    const QString a = adres.trimmed();
    if (a.isEmpty()) return false;
    // Strict parsing rejects a malformed address where the tolerant mode would try to repair it.
    // Beyond that it must be https, name a host and carry no user name or password.
    const QUrl u(a, QUrl::StrictMode);
    return u.isValid() && u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 &&
           !u.host().isEmpty() && u.userInfo().isEmpty();
}

} // namespace cekirdek::ebeyan_api
