/*
 * Runs core jobs on threads of their own and turns their outcomes into Qt signals. An IsYurutucu
 * moves a worker to its thread, and the start of that thread invokes the worker's calistir by
 * name. Job workers inherit calistir from _Isci, which calls the overridden _isi_yap with the
 * inputs stored at construction and emits either the QVariant it returns or a sentence for the
 * user; the other workers carry their own calistir. Failures are caught inside the worker, because
 * an exception must not escape into the event loop that called it. Connect receivers before basla,
 * and wait with bekle before destroying the executor.
 */
#include "Arayuz/ortak/isciler.h"

#include "Arayuz/ortak/cokme.h"

#include "Altyapi/atomik_dosya.h"
#include "Altyapi/json_yazici.h"
#include "Altyapi/sistem.h"
#include "Cekirdek/beyanname/ebeyan_api.h"
#include "Cekirdek/belge/serbest_akis.h"
#include "Cekirdek/belge/z_oku.h"
#include "Cekirdek/belge/z_uretim.h"
#include "Cekirdek/banka/banka_akis.h"
#include "Cekirdek/firma/firma_yukleme.h"
#include "Cekirdek/hizmet/depo_kilidi.h"
#include "Cekirdek/hizmet/gorevler.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/hizmet/yapay_zeka.h"
#include "Cekirdek/hizmet/yz_sutun.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QMap>
#include <QMetaMethod>
#include <QThread>
#include <algorithm>
#include <stdexcept>

namespace arayuz::isciler {

namespace {

namespace ba = cekirdek::banka_akis;

// The status text of one record type, when the type has one.
template <class T>
bool durum_dene(const QVariant& v, QString& metin) {
    // The types must match exactly. This comparison is what makes the cast of the untyped
    // constData pointer below valid, so it has to come first.
    if (v.metaType() != QMetaType::fromType<T>()) return false;
    const T* s = static_cast<const T*>(v.constData());
    // Accepts a record that offers the text as a method or as a field, decided at compile time. A
    // record with neither still counts as found and leaves the text empty.
    if constexpr (requires { QString(s->durum_metni()); }) metin = s->durum_metni();
    else if constexpr (requires { QString(s->durum_metni); }) metin = s->durum_metni;
    return true;
}

// The fold over || tries the types from left to right and stops at the first match, so at most one
// record writes the text. With no match the text stays empty.
template <class... T>
QString durum_bul(const QVariant& v) {
    QString metin;
    (durum_dene<T>(v, metin) || ...);
    return metin;
}

// The progress callback of a worker: emits its `ilerleme` on the worker's thread.
template <class W>
std::function<void(int, const QString&)> ilerleme_yayini(W* isci) {
    // The callback holds the worker as a raw pointer, so it must not be kept or called after the
    // worker is gone. Receivers living on another thread get the signal queued.
    return [isci](int yuzde, const QString& mesaj) { Q_EMIT isci->ilerleme(yuzde, mesaj); };
}

// The first line of a failure's text, or its kind when the text is empty.
QString ilk_satir_ya_da_tur(const std::exception_ptr& e) {
    // Takes an exception_ptr because the exception is rethrown up to twice: once to read its text,
    // and again to name its type when that text is blank.
    QString metin;
    try {
        std::rethrow_exception(e);
    } catch (const std::exception& x) {
        metin = QString::fromUtf8(x.what());
    } catch (...) {
    }
    // Trimming comes before the line is cut, so leading blank lines do not yield an empty result:
    // "\n\nDisk dolu\nayrıntı" gives "Disk dolu". A text of spaces alone counts as empty.
    metin = metin.trimmed();
    if (metin.isEmpty()) {
        // yakalanan_tur_adi takes no argument and names the exception being handled, so the
        // exception has to be in flight again when it is called.
        try {
            std::rethrow_exception(e);
        } catch (...) {
            return altyapi::yakalanan_tur_adi();
        }
    }
    return metin.section(QLatin1Char('\n'), 0, 0).trimmed();
}

} // namespace

// A record type gets its status text here only if it is in this list; a new result record that is
// left out yields an empty text with no error.
QString durum_metni(const QVariant& sonuc) {
    if (!sonuc.isValid()) return {};
    return durum_bul<ba::AktarimSonucu, ba::MutabakatSonucu, cekirdek::pos_akis::PosSonucu,
                     cekirdek::yevmiye::YevmiyeAnaliz, cekirdek::yevmiye::YevmiyeOgrenme,
                     cekirdek::oneri::OneriSonucu, cekirdek::ogrenme::OgrenmeSonucu, cekirdek::toplu_akis::TopluSonuc,
                     cekirdek::ay_kapanisi::CalistirmaSonucu, cekirdek::gelen_kutusu::IslemeSonucu,
                     cekirdek::toplu_ekstre::YuklemeSonucu, cekirdek::z_akis::ZSonucu,
                     cekirdek::z_akis::ZOkumaSonucu, cekirdek::fatura_fis::FisSonucu, cekirdek::fatura_akis::Onizleme>(sonuc);
}

// ---- _Isci -----------------------------------------------------------------------------------

_Isci::_Isci(const QString& firma_, const QString& kural_yolu_) : QObject(nullptr), firma(firma_), kural_yolu(kural_yolu_) {}

// An override that is missing shows up at run time: the logic_error lands in the general catch of
// calistir and reaches the receiver through hata.
QVariant _Isci::_isi_yap() { throw std::logic_error("_Isci::_isi_yap uygulanmadı"); }

BeyannameIsleIscisi::BeyannameIsleIscisi(const QString& yol, bool otomatik_)
    : _Isci(QStringLiteral("Ofis")), json_yolu(yol), otomatik(otomatik_) {}

// Keys missing from the map become 0, false or empty, so a caller passes just the fields its kind
// of run uses. The kind itself is not checked here; calistir treats everything other than "mali"
// as a period run.
EbeyanApiIscisi::EbeyanApiIscisi(const QString& tur, const QVariantMap& alanlar) : QObject(nullptr), is_turu(tur) {
    yil = alanlar.value(QStringLiteral("yil")).toInt();
    ay = alanlar.value(QStringLiteral("ay")).toInt();
    kok = alanlar.value(QStringLiteral("kok")).toString();
    klasor = alanlar.value(QStringLiteral("klasor")).toString();
    otomatik = alanlar.value(QStringLiteral("otomatik")).toBool();
    mukellefler = alanlar.value(QStringLiteral("mukellefler")).toStringList();
    turler = alanlar.value(QStringLiteral("turler")).toStringList();
    indir = alanlar.value(QStringLiteral("indir")).toBool();
    firma = alanlar.value(QStringLiteral("firma")).toString();
    kisa_ad = alanlar.value(QStringLiteral("kisa_ad")).toString();
    for (const QVariant& v : alanlar.value(QStringLiteral("yillar")).toList()) yillar << v.toInt();
}

void EbeyanApiIscisi::calistir() {
    namespace api = cekirdek::ebeyan_api;
    namespace bt = cekirdek::beyanname_takip;
    is_parcacigi_korumasi([this] {
        // Declared outside the try block, so the folder outlives the failure handling and is
        // removed when this lambda ends. A receiver on another thread may run later than that, so
        // a path inside the folder is useful to it only when automatic removal has been turned
        // off.
        QTemporaryDir gecici(QDir(QDir::tempPath()).filePath(QStringLiteral("ebeyan_api_XXXXXX")));
        QString cumle;
        QVariant sonuc;
        bool tamam = false;
        try {
            if (!gecici.isValid()) throw std::runtime_error("geçici klasör açılamadı");
            const QString dizin = gecici.path();
            const api::Ilerleme adim = [this](const QString& m) { Q_EMIT ilerleme(m); };
            // The stop flag is handed over as a function, so the core sees the current value at
            // each call rather than the one at the start of the run.
            const api::Durdur dur = [this] { return durduruldu(); };
            altyapi::Json r;
            if (is_turu == QLatin1String("mali")) {
                r = api::mali_al(mukellefler, yillar, dizin, std::nullopt, dur);
                r["dizin"] = altyapi::ss(dizin);
                // Set only after mali_al has returned: from here the receiver owns the folder
                // named in "dizin". If the call throws, removal is still on and the folder goes
                // away with this run.
                gecici.setAutoRemove(false);
            } else {
                const altyapi::Json havuz = bt::havuz_oku(bt::havuz_yolu(kok));
                // Records the pool already knows are passed along as keys. The flag after them
                // asks for downloads: month 3 gives true, month 0 gives false, and month 0 with
                // indir set gives true.
                const altyapi::Json liste = api::al(yil, ay, dizin, mukellefler, turler, api::mevcut_anahtarlar(havuz, klasor),
                                                    ay != 0 || indir, std::nullopt, adim, dur);
                // ebeyan_donem_isle takes a file path, so the list goes through a file in the
                // temporary folder. A failed write has to stop the run here, before the pool step
                // reads that path.
                const QString yol = QDir(dizin).filePath(QStringLiteral("sonuc.json"));
                if (!altyapi::atomik_yaz(yol, altyapi::json_metni(liste, 1))) throw std::runtime_error("sonuç yazılamadı");
                Q_EMIT ilerleme(QStringLiteral("Beyanname listesine işleniyor"));
                const bt::DonemSayaci d = bt::ebeyan_donem_isle(yol, firma, kisa_ad, mukellefler, kok, klasor);
                altyapi::Json h = altyapi::Json::array();
                for (const QString& e : d.hatalar) h.push_back(altyapi::ss(e));
                // A missing or non-array "sonuclar" counts as 0 rows. The total adds the records
                // that were already present: 12 rows with d.zaten at 3 give a "bulunan" of 15.
                const std::size_t satir = liste.contains("sonuclar") && liste["sonuclar"].is_array() ? liste["sonuclar"].size() : 0;
                r = altyapi::Json{{"indi", d.indi}, {"yeni", d.yeni}, {"sgk", d.sgk}, {"zaten", d.zaten}, {"hatalar", h},
                                  {"bulunan", int(satir) + d.zaten},
                                  {"bulunan_turler", liste.value("bulunan_turler", altyapi::Json::array())},
                                  {"yil", yil}, {"ay", ay}};
            }
            // The record crosses threads as JSON text in a QString, so a receiver parses it before
            // reading a key such as "indi" or "dizin".
            sonuc = QString::fromStdString(r.dump());
            tamam = true;
        } catch (const cekirdek::ebeyan_api::ApiHatasi& e) {
            // The API's own sentence is shown unchanged; other failures go through the general
            // error-sentence service in the next handler.
            cumle = e.metin();
        } catch (...) {
            cumle = _Isci::_beklenmeyen();
        }
        // Emitted after the try block, so an exception from a directly connected receiver cannot
        // be caught above and turned into a second, contradictory signal.
        if (tamam) Q_EMIT bitti(sonuc);
        else Q_EMIT hata(cumle);
    });
}

// One hook shared by all instances and read on the worker's thread without a lock, so set it
// before the worker starts and clear it after the worker has ended.
std::function<void()> BeyannameIsleIscisi::isleme_kancasi;

QVariant BeyannameIsleIscisi::_isi_yap() {
    if (isleme_kancasi) isleme_kancasi();
    return QVariant::fromValue(
        cekirdek::beyanname_takip::velon_sonucunu_isle(json_yolu, {}, {}, {}, _ilerleme_fn(), otomatik));
}

std::function<void(int, const QString&)> _Isci::_ilerleme_fn() { return ilerleme_yayini(this); }

// Outside a catch block current_exception is null and there is no failure to describe, so call
// this from a handler only.
QString _Isci::_beklenmeyen() { return cekirdek::hata_metni::kullanici_cumlesi(std::current_exception()); }

// The common frame of the job workers: a subclass supplies _isi_yap and lets its exceptions
// through. A MotorHatasi keeps its own sentence, and other exceptions get one from _beklenmeyen.
void _Isci::calistir() {
    is_parcacigi_korumasi([this] {
        QVariant sonuc;
        QString cumle;
        // A separate flag is needed because neither value tells success apart: an invalid QVariant
        // is a legitimate result, and a failure may carry an empty sentence.
        bool basarili = false;
        try {
            sonuc = _isi_yap();
            basarili = true;
        } catch (const cekirdek::MotorHatasi& e) {
            cumle = e.cumle();
        } catch (...) {
            cumle = _beklenmeyen();
        }
        if (basarili)
            Q_EMIT bitti(sonuc);
        else
            Q_EMIT hata(cumle);
    });
}

// ---- Job workers -------------------------------------------------------------------------------

AktarimIscisi::AktarimIscisi(const QString& f, const QString& k) : _Isci(f, k) {}
QVariant AktarimIscisi::_isi_yap() {
    // The AI review is a separate, paid step the user asks for (YzIscisi).
    return QVariant::fromValue(ba::aktarim_yap(firma, _ilerleme_fn(), kural_yolu));
}

YzIscisi::YzIscisi(const QString& f, const ba::AktarimSonucu& sonuc, const QString& k) : _Isci(f, k), sonuc_(sonuc) {}
// The call's return value is not used; the result is the worker's own copy of the record, taken in
// the constructor and passed to the review. The caller's record is a separate object, so the
// reviewed one has to be taken from bitti.
QVariant YzIscisi::_isi_yap() {
    ba::yz_incele(firma, sonuc_, _ilerleme_fn(), kural_yolu);
    return QVariant::fromValue(sonuc_);
}

DenetimIscisi::DenetimIscisi(const QString& f, const QString& k) : _Isci(f, k) {}
QVariant DenetimIscisi::_isi_yap() { return QVariant::fromValue(ba::denetim_yap(firma, _ilerleme_fn(), kural_yolu)); }

PosIscisi::PosIscisi(const QString& f, const QString& k) : _Isci(f, k) {}
QVariant PosIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::pos_akis::pos_aktarim_yap(firma, _ilerleme_fn(), kural_yolu));
}

ZIscisi::ZIscisi(const QString& f) : _Isci(f) {}
QVariant ZIscisi::_isi_yap() { return QVariant::fromValue(cekirdek::z_akis::z_aktarim_yap(firma, _ilerleme_fn())); }

ZOkumaIscisi::ZOkumaIscisi(const QString& f, const QStringList& yollar) : _Isci(f), yollar_(yollar) {}
QVariant ZOkumaIscisi::_isi_yap() { return QVariant::fromValue(cekirdek::z_akis::z_oku(firma, yollar_, _ilerleme_fn())); }

SerbestIscisi::SerbestIscisi(const QString& f) : _Isci(f) {}
QVariant SerbestIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::serbest_akis::serbest_aktarim_yap(firma, _ilerleme_fn()));
}

SerbestOkumaIscisi::SerbestOkumaIscisi(const QString& f, const QStringList& yollar) : _Isci(f), yollar_(yollar) {}
QVariant SerbestOkumaIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::serbest_akis::belge_oku(firma, yollar_, _ilerleme_fn()));
}

GiderOkumaIscisi::GiderOkumaIscisi(const QString& f, const QStringList& yollar) : _Isci(f), yollar_(yollar) {}
QVariant GiderOkumaIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::isletme_gider::belge_oku(firma, yollar_, _ilerleme_fn()));
}

// ---- Invoice centre jobs ----

FaturaFisIscisi::FaturaFisIscisi(const QString& f, const QString& yon, const QDate& bas, const QDate& bit)
    : _Isci(f), yon_(yon), bas_(bas), bit_(bit) {}

// With 12 invoices, 3 vouchers and 2 entries in atlananlar the text is "12 fatura · 3 fiş · 2 fişe
// girmedi"; the last part is dropped when nothing was left out.
QString FaturaFisIscisi::durum_metni(const cekirdek::fatura_fis::FisSonucu& s) {
    QString t = QStringLiteral("%1 fatura · %2 fiş").arg(QString::number(s.fatura_sayisi), QString::number(s.fis_sayisi));
    if (!s.atlananlar.isEmpty()) t += QStringLiteral(" · %1 fişe girmedi").arg(s.atlananlar.size());
    return t;
}

// Production comes first because publishing needs its output path and period. If production
// throws, publishing is never reached and the inherited calistir reports the failure.
QVariant FaturaFisIscisi::_isi_yap() {
    const auto bildir = _ilerleme_fn();
    bildir(10, QStringLiteral("Faturalar fişe çevriliyor…"));
    cekirdek::fatura_fis::FisSonucu s = cekirdek::fatura_fis::uret(firma, yon_, bas_, bit_);
    bildir(85, QStringLiteral("Fiş dosyası yayımlanıyor…"));
    // Only "satis" selects the sales template; every other direction value is published as
    // "fatura_alis".
    const QString tur = yon_ == QLatin1String("satis") ? QStringLiteral("fatura_satis") : QStringLiteral("fatura_alis");
    cekirdek::banka_akis::sablonu_yayinla(s, cekirdek::fatura_akis::_dizin(firma), tur, s.cikti, QString(), s.donem, QString());
    // The direction stored in the record wins over the requested one, which serves only as a
    // fallback when the record leaves it empty.
    if (s.yon_adi.isEmpty()) s.yon_adi = cekirdek::fatura_akis::yon_adi(s.yon.isEmpty() ? yon_ : s.yon);
    // Filled only when the core left it empty. This field is what the free durum_metni function
    // reads once the record has reached the window.
    if (s.durum_metni.isEmpty()) s.durum_metni = durum_metni(s);
    return QVariant::fromValue(s);
}

FaturaKdvIscisi::FaturaKdvIscisi(const QString& f) : _Isci(f) {}
QVariant FaturaKdvIscisi::_isi_yap() { return QVariant::fromValue(cekirdek::fatura_akis::kdv_oner(firma, _ilerleme_fn())); }

FaturaOkumaIscisi::FaturaOkumaIscisi(const QString& f, const QString& yol) : _Isci(f), yol_(yol) {}
QVariant FaturaOkumaIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::fatura_akis::liste_onizle(firma, yol_, {}, true, _ilerleme_fn()));
}

FaturaKdvYzIscisi::FaturaKdvYzIscisi(const QString& f, const QList<double>& oranlar, const cekirdek::fatura_akis::KdvHucreleri& hucreler,
                                     const QList<QPair<QString, QString>>& secenekler)
    : _Isci(f), oranlar_(oranlar), hucreler_(hucreler), secenekler_(secenekler) {}
QVariant FaturaKdvYzIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::fatura_akis::kdv_yz_tamamla(firma, oranlar_, hucreler_, secenekler_, _ilerleme_fn()));
}

MutabakatIscisi::MutabakatIscisi(const QString& f, const QString& k) : _Isci(f, k) {}
QVariant MutabakatIscisi::_isi_yap() { return QVariant::fromValue(ba::mutabakat_yap(firma, _ilerleme_fn(), kural_yolu)); }

OgrenmeIscisi::OgrenmeIscisi(const QString& f, const QString& k) : _Isci(f, k) {}
QVariant OgrenmeIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::ogrenme::ogren_ve_uret(firma, kural_yolu, _ilerleme_fn()));
}

OgretmeIscisi::OgretmeIscisi(const QString& f, const cekirdek::ogrenme::Kararlar& kararlar, const QString& k)
    : _Isci(f, k), kararlar_(kararlar) {}
QVariant OgretmeIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::ogrenme::ogret_ve_uret(firma, kural_yolu, kararlar_, _ilerleme_fn()));
}

YevmiyeAnalizIscisi::YevmiyeAnalizIscisi(const QString& f, const QString& yol, const QStringList& aylar,
                                         const QString& hesap)
    : _Isci(f), yol_(yol), aylar_(aylar), hesap_(hesap) {}
QVariant YevmiyeAnalizIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::yevmiye::analiz(firma, yol_, _ilerleme_fn(), aylar_, hesap_));
}

YevmiyeOgrenIscisi::YevmiyeOgrenIscisi(const QString& f, const cekirdek::yevmiye::YevmiyeKabul& kabuller)
    : _Isci(f), kabuller_(kabuller) {}
QVariant YevmiyeOgrenIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::yevmiye::ogren(firma, kabuller_, _ilerleme_fn()));
}

OneriIscisi::OneriIscisi(const QString& f, const QString& k, bool yz) : _Isci(f, k), yz_(yz) {}
QVariant OneriIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::oneri::oner(firma, _ilerleme_fn(), yz_, kural_yolu));
}

FirmaYzOneriIscisi::FirmaYzOneriIscisi(const QString& f, bool yeni_yalniz) : _Isci(f), yeni_yalniz_(yeni_yalniz) {}
QVariant FirmaYzOneriIscisi::_isi_yap() {
    // The lambda reads the atomic flag anew at each call, so a cancel raised from the window's
    // thread while the request is under way is still seen. Capturing the flag's value instead
    // would freeze it at the start.
    const auto R = cekirdek::oneri::firma_yz_oner(firma, _ilerleme_fn(), yeni_yalniz_, [this] { return bool(iptal); });
    if (!R) return {};  // skipped
    return QVariant::fromValue(*R);
}

TopluKosuIscisi::TopluKosuIscisi(const QString& f, bool uret, const QStringList& hesaplar)
    : _Isci(f), uret_(uret), hesaplar_(hesaplar) {}
QVariant TopluKosuIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::toplu_akis::toplu_aktarim_yap(firma, _ilerleme_fn(), hesaplar_, uret_));
}

TopluOnizlemeIscisi::TopluOnizlemeIscisi(const QString& f, const QStringList& yollar) : _Isci(f), yollar_(yollar) {}
QVariant TopluOnizlemeIscisi::_isi_yap() {
    // The gate check works on the list the reading produced and its return value is not used, so
    // it must run second and on this same list, which is then the result.
    QList<cekirdek::toplu_ekstre::DosyaAdayi> adaylar = cekirdek::toplu_ekstre::dosyalari_incele(firma, yollar_);
    cekirdek::toplu_ekstre::kapilari_denetle(firma, adaylar);
    return QVariant::fromValue(adaylar);
}

AyKapanisiIscisi::AyKapanisiIscisi(const QList<cekirdek::ay_kapanisi::CalistirmaHedefi>& hedefler)
    : _Isci(cekirdek::ay_kapanisi::IS_BASLIGI), hedefler_(hedefler) {}
QVariant AyKapanisiIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::ay_kapanisi::calistir(hedefler_, _ilerleme_fn()));
}

GelenIslemeIscisi::GelenIslemeIscisi(const QList<cekirdek::gelen_kutusu::GelenDosya>& dosyalar)
    : _Isci(QStringLiteral("Gelen kutusu")), dosyalar_(dosyalar) {}
QVariant GelenIslemeIscisi::_isi_yap() {
    return QVariant::fromValue(cekirdek::gelen_kutusu::isle(dosyalar_, _ilerleme_fn()));
}

EkstreRolYzIscisi::EkstreRolYzIscisi(const QStringList& basliklar) : _Isci(), basliklar_(basliklar) {}
QVariant EkstreRolYzIscisi::_isi_yap() {
    // The AI error is rethrown as MotorHatasi because that is the type for which _Isci::calistir
    // passes the sentence on unchanged.
    try {
        return QVariant(cekirdek::yz_sutun::ekstre_rol_oner(basliklar_));
    } catch (const cekirdek::yapay_zeka::YapayZekaHatasi& e) {
        throw cekirdek::MotorHatasi(e.cumle());
    }
}

// ---- Background workers ------------------------------------------------------------------------

TopluYuklemeIscisi::TopluYuklemeIscisi(const QString& f, const QList<Atama>& atamalar,
                                       const QStringList& arsivlenecekler)
    : QObject(nullptr), firma(f), atamalar_(atamalar), arsivlenecekler_(arsivlenecekler) {}

// Runs in three steps: test-read the files, archive the old outputs, then load. With readable
// a.xlsx for account A and unreadable b.xlsx for account B, and both accounts to be archived, only
// A is archived and loaded, while b.xlsx comes back among the errors of a successful result.
void TopluYuklemeIscisi::calistir() {
    is_parcacigi_korumasi([this] {
        TopluYuklemeSonucu sonuc;
        QString cumle;
        bool basarili = false;
        try {
            // A file the engine cannot read is set aside first: its account archives nothing.
            QList<Atama> atamalar;
            QList<std::pair<QString, QString>> okunamayan;  // (file name, the refusal's first line)
            QStringList arsivlenecek = arsivlenecekler_;
            const QList<cekirdek::firma::BankaHesabi> hesaplar = cekirdek::firma::firma_bilgisi(firma).banka_hesaplari;
            for (const Atama& a : atamalar_) {
                try {
                    // Read for the account it is assigned to, as its upload will read it.
                    const auto hesap = std::find_if(hesaplar.cbegin(), hesaplar.cend(),
                                                    [&](const cekirdek::firma::BankaHesabi& h) { return h.kod == a.second; });
                    // An account code not found among the company's accounts skips the test read,
                    // and its file still goes on to the loader.
                    if (hesap != hesaplar.cend()) cekirdek::firma::ekstre_okunur_sart(firma, a.first.yol, *hesap);
                    atamalar << a;
                } catch (const cekirdek::DegerHatasi& e) {
                    // Only a DegerHatasi sets a single file aside. Another exception type leaves
                    // the loop for the outer handlers and ends the run before anything has been
                    // archived or loaded.
                    okunamayan.append({a.first.ad.isEmpty() ? QFileInfo(a.first.yol).fileName() : a.first.ad,
                                       cekirdek::toplu_ekstre::yukleme_nedeni(e.cumle())});
                    arsivlenecek.removeAll(a.second);
                }
            }
            // With nothing to archive the step is skipped and the counts in arsivlenen stay at 0
            // and 0.
            if (!arsivlenecek.isEmpty()) {
                // Before loading: loading a statement keeps only the archived templates.
                const cekirdek::firma::HesapArsivSonucu a = cekirdek::firma::hesaplari_gecmise_al(firma, arsivlenecek);
                // The archive step can report a failure in its result instead of throwing. Turning
                // that into an exception keeps the load below from running over outputs that were
                // not archived.
                if (!a.hata.isEmpty())
                    throw cekirdek::MotorHatasi(
                        QStringLiteral("Önceki çıktılar arşive alınamadı, ekstreler yüklenmedi: %1").arg(a.hata));
                sonuc.arsivlenen = {a.hesap, a.sablon};
            }
            sonuc.yukleme = cekirdek::toplu_ekstre::yukle(firma, atamalar, ilerleme_yayini(this));
            // Files set aside by the test read come first, followed by the errors the loader
            // itself reported.
            sonuc.yukleme.hatalar = okunamayan + sonuc.yukleme.hatalar;
            // Archived accounts are also reported in eskiyen; the contains check keeps an account
            // the loader already listed from appearing twice.
            for (const QString& kod : arsivlenecek)
                if (!sonuc.yukleme.eskiyen.contains(kod)) sonuc.yukleme.eskiyen << kod;
            basarili = true;
        } catch (const cekirdek::MotorHatasi& e) {
            cumle = e.cumle();
        } catch (...) {
            cumle = _Isci::_beklenmeyen();
        }
        if (basarili)
            Q_EMIT bitti(QVariant::fromValue(sonuc));
        else
            Q_EMIT hata(cumle);
    });
}

BeklemeliIscisi::BeklemeliIscisi(std::function<void()> is) : QObject(nullptr), is_(std::move(is)) {}

// Has a single outcome signal: bitti carries an empty text on success and the failure's sentence
// otherwise, so the receiver decides by testing for emptiness.
void BeklemeliIscisi::calistir() {
    is_parcacigi_korumasi([this] {
        QString neden;
        try {
            is_();
        } catch (...) {
            neden = cekirdek::hata_metni::kullanici_cumlesi();
        }
        Q_EMIT bitti(QVariant(neden));
    });
}

IsYurutucu* depo_serbestken(QObject* sahip, const QStringList& depolar, std::function<void()> is,
                            std::function<void(const QString&)> bitti) {
    // An empty store list counts as free, so the work then runs at once on the calling thread.
    if (std::none_of(depolar.begin(), depolar.end(), [](const QString& d) { return cekirdek::depo_tutuluyor_mu(d); })) {
        QString neden;
        try {
            is();
        } catch (...) {
            neden = cekirdek::hata_metni::kullanici_cumlesi();
        }
        // Called outside the try block, so an exception thrown by the callback itself is not
        // reported as a failure of the work.
        bitti(neden);
        return nullptr;
    }
    auto* isci = new BeklemeliIscisi(std::move(is));
    auto* y = new IsYurutucu(isci, sahip);
    // Naming sahip as the context makes the callback run on that object's thread and drops the
    // connection if sahip is destroyed first. Connecting before basla ensures that a very short
    // job cannot finish unheard.
    QObject::connect(isci, &BeklemeliIscisi::bitti, sahip, [y, bitti = std::move(bitti)](const QVariant& sonuc) {
        // Deletion waits for the event loop, so the executor is still valid while the callback
        // runs. A caller that stored the returned pointer must clear it by then.
        y->deleteLater();
        bitti(sonuc.toString());
    });
    y->basla();
    return y;
}

YedekIscisi::YedekIscisi(const QString& firmalar_dizini) : QObject(nullptr), firmalar_dizini_(firmalar_dizini) {}

void YedekIscisi::calistir() {
    is_parcacigi_korumasi([this] {
        cekirdek::yedek::YedekSonucu sonuc;
        try {
            sonuc = cekirdek::yedek::gunluk_yedek(firmalar_dizini_);
        } catch (...) {
            // A backup that was not taken is a result, never an error dialog.
            sonuc = cekirdek::yedek::YedekSonucu{};
            QString metin;
            try {
                // Rethrows the exception being handled so that it can be sorted by type: a
                // standard exception gives its text, anything else the name of its type.
                throw;
            } catch (const std::exception& e) {
                metin = QString::fromUtf8(e.what());
            } catch (...) {
                metin = altyapi::yakalanan_tur_adi();
            }
            cekirdek::gunluk::gunlukcu(QStringLiteral("isci")).warning(QStringLiteral("Günlük yedek alınamadı: %1").arg(metin));
            sonuc.atlanan = QStringList{metin};
        }
        Q_EMIT bitti(QVariant::fromValue(sonuc));
    });
}

GelenTaramaIscisi::GelenTaramaIscisi(Tarayici tarayici) : QObject(nullptr), tarayici_(std::move(tarayici)) {}

void GelenTaramaIscisi::calistir() {
    is_parcacigi_korumasi([this] {
        GelenTaramaSonucu sonuc;
        try {
            // An empty std::function converts to false, which selects the inbox service's own
            // scan; calling it empty would throw.
            sonuc.dosyalar = tarayici_ ? tarayici_() : cekirdek::gelen_kutusu::tara();
        } catch (...) {
            const std::exception_ptr e = std::current_exception();
            sonuc.dosyalar.clear();
            sonuc.hata = ilk_satir_ya_da_tur(e);
            cekirdek::gunluk::gunlukcu(QStringLiteral("isci"))
                .error(QStringLiteral("gelen kutusu taraması"),
                       QStringLiteral("%1: %2").arg(altyapi::yakalanan_tur_adi(), sonuc.hata));
        }
        Q_EMIT bitti(QVariant::fromValue(sonuc));
    });
}

SunucuKontrolIscisi::SunucuKontrolIscisi(const QString& surum, bool zorla)
    : QObject(nullptr), surum_(surum), zorla_(zorla) {}

void SunucuKontrolIscisi::calistir() {
    is_parcacigi_korumasi([this] {
        QVariant sonuc;
        try {
            // Three outcomes share one signal: no value from the check leaves the QVariant
            // invalid, a completed check gives its record, and an exception gives a fresh record
            // with only hata filled. A receiver tests isValid before reading the record.
            const std::optional<cekirdek::sunucu::KontrolSonucu> k = cekirdek::sunucu::gunluk_kontrol(surum_, zorla_);
            if (k) sonuc = QVariant::fromValue(*k);
        } catch (const std::exception& e) {
            cekirdek::sunucu::KontrolSonucu k;
            k.hata = QString::fromUtf8(e.what());
            sonuc = QVariant::fromValue(k);
        } catch (...) {
            cekirdek::sunucu::KontrolSonucu k;
            k.hata = altyapi::yakalanan_tur_adi();
            sonuc = QVariant::fromValue(k);
        }
        Q_EMIT bitti(sonuc);
    });
}

GuncellemeIndirIscisi::GuncellemeIndirIscisi(const cekirdek::sunucu::Teklif& teklif) : QObject(nullptr), teklif_(teklif) {}

void GuncellemeIndirIscisi::calistir() {
    is_parcacigi_korumasi([this] {
        QString yol;
        QString cumle;
        bool basarili = false;
        try {
            yol = cekirdek::sunucu::indir(teklif_, ilerleme_yayini(this));
            basarili = true;
        } catch (const cekirdek::sunucu::SunucuHatasi& e) {
            cumle = e.cumle();
        } catch (...) {
            cumle = _Isci::_beklenmeyen();
        }
        if (basarili)
            Q_EMIT bitti(QVariant(yol));
        else
            Q_EMIT hata(cumle);
    });
}

// ---- IsYurutucu --------------------------------------------------------------------------------

IsYurutucu::IsYurutucu(QObject* isci, QObject* ust) : QObject(ust), isci_(isci), thread_(new QThread) {
    // Keeps the last part of the class name, so "arayuz::isciler::AktarimIscisi" becomes
    // "AktarimIscisi". The destructor uses this name in its log line.
    thread_->setObjectName(QString::fromLatin1(isci->metaObject()->className()).section(QStringLiteral("::"), -1));
    // Qt refuses to move an object that has a parent, so the worker must be parentless. The move
    // also comes before the start, so that calistir runs on the new thread.
    isci_->moveToThread(thread_);
    const QMetaObject* mo = isci_->metaObject();
    // The worker is known only as a QObject, so the method is found by its signature in the
    // meta-object, inherited ones included. A new worker must therefore declare calistir as a slot
    // or with Q_INVOKABLE, without parameters.
    const int calistir_i = mo->indexOfMethod("calistir()");
    const QMetaMethod calistir_m = mo->method(calistir_i);
    QObject::connect(thread_, QMetaMethod::fromSignal(&QThread::started), isci_, calistir_m);
    // Quit last: what the owner connected before is delivered first.
    const QMetaMethod quit_m = thread_->metaObject()->method(thread_->metaObject()->indexOfMethod("quit()"));
    // Signatures are in Qt's normalized form, where const QVariant& is written as QVariant. A
    // worker without hata gives index -1 and is skipped, so its bitti alone has to end the thread.
    for (const char* imza : {"bitti(QVariant)", "hata(QString)"}) {
        const int i = mo->indexOfSignal(imza);
        if (i >= 0) QObject::connect(isci_, mo->method(i), thread_, quit_m);
    }
}

IsYurutucu::~IsYurutucu() {
    if (thread_->isRunning()) {
        // The owner should have waited; a thread still running keeps its worker and itself
        // alive rather than be torn down under it.
        thread_->quit();
        // quit ends the thread's event loop but does not interrupt a calistir in progress, so the
        // wait is kept to 100 ms to avoid freezing the caller.
        if (!thread_->wait(QDeadlineTimer(100))) {
            cekirdek::gunluk::gunlukcu(QStringLiteral("isci"))
                .warning(QStringLiteral("İş parçacığı kapanırken hâlâ çalışıyordu: %1").arg(thread_->objectName()));
            // Cuts all of the worker's outgoing connections, so a late result reaches nobody. The
            // early return then leaves both objects undeleted, since destroying a running QThread
            // aborts the program.
            QObject::disconnect(isci_, nullptr, nullptr, nullptr);
            return;
        }
    }
    // Reached only when the thread is not running, so no code on it can still be using the worker.
    delete isci_;
    delete thread_;
}

void IsYurutucu::basla() { thread_->start(); }

// Blocks the calling thread and discards the outcome of the wait; ask calisiyor afterwards whether
// the thread really ended. Signals queued for the calling thread are delivered only after it
// returns to its event loop.
void IsYurutucu::bekle(int ms) {
    if (!thread_->isRunning()) return;
    thread_->quit();
    thread_->wait(QDeadlineTimer(ms));
}

bool IsYurutucu::calisiyor() const { return thread_->isRunning(); }

// ---- Chat question ----

SohbetIscisi::SohbetIscisi(std::shared_ptr<cekirdek::sohbet::Sohbet> sohbet, const QString& metin,
                           const QStringList& gorseller, const std::optional<altyapi::Json>& baglam)
    : sohbet_(std::move(sohbet)), metin_(metin), gorseller_(gorseller), baglam_(baglam) {}

// For "rapor_oku" with the input {"ay": 3, "firma": "ORNEK"} the note is "rapor okundu — ORNEK":
// values that are not text, and empty texts, are left out.
QString SohbetIscisi::arac_notu(const QString& ad, const altyapi::Json& girdi) {
    static const QMap<QString, QString> etiketler{
        {QStringLiteral("firmalari_listele"), QStringLiteral("firma listesi okundu")},
        {QStringLiteral("firma_durumu"), QStringLiteral("firma durumu okundu")},
        {QStringLiteral("rapor_oku"), QStringLiteral("rapor okundu")},
        {QStringLiteral("gorev_olustur"), QStringLiteral("görev planlandı")},
    };
    // A tool without a label is shown under its own name.
    QString not_ = etiketler.value(ad, ad);
    QStringList degerler;
    if (girdi.is_object())
        for (auto it = girdi.begin(); it != girdi.end(); ++it)
            if (it.value().is_string() && !it.value().get<std::string>().empty())
                degerler << altyapi::qs(it.value().get<std::string>());
    if (!degerler.isEmpty()) not_ += QStringLiteral(" — ") + degerler.join(QStringLiteral(" · "));
    return not_;
}

int SohbetIscisi::gorev_iste(const QString& tur, const QString& firma, const QString& gerekce) {
    namespace gorevler = cekirdek::gorevler;
    const int no = gorevler::ekle(QStringLiteral("%1 — %2").arg(firma, cekirdek::sohbet::gorev_etiketi(tur)), firma, tur,
                                  QStringLiteral("sohbet"), QString::fromLatin1(gorevler::PLANLANDI), gerekce);
    // A number whose task did not reach the store is no task to approve.
    if (no <= 0 || !gorevler::bul(no)) return 0;
    // Emitted only after the task has been found again in the store, so a receiver can look it up
    // by this number.
    Q_EMIT gorev_istendi(no, tur, firma, gerekce);
    return no;
}

// Receivers see the streamed pieces, tool notes and task requests while sor is still running, and
// one closing signal after it: bitti with the whole answer or hata with a sentence.
void SohbetIscisi::calistir() {
    try {
        const cekirdek::sohbet::Cevap cevap = sohbet_->sor(
            metin_, gorseller_, baglam_, [this](const QString& p) { Q_EMIT parca(p); },
            [this](const QString& ad, const altyapi::Json& girdi) { Q_EMIT arac(arac_notu(ad, girdi)); },
            [this](const QString& tur, const QString& firma, const QString& gerekce) -> std::optional<int> {
                // The number goes back to the engine as it is; a task that could not be stored
                // arrives as the value 0, not as an empty optional.
                return gorev_iste(tur, firma, gerekce);
            });
        Q_EMIT bitti(QVariant::fromValue(cevap));
    } catch (const cekirdek::CumleliHata& e) {
        Q_EMIT hata(e.cumle());
    } catch (...) {
        Q_EMIT hata(_Isci::_beklenmeyen());
    }
}

} // namespace arayuz::isciler
