// The main window's chart work with Velon: the chart sync request ("hesap-plani" download and
// the core sync), the account-add chain (upload of the pending accounts through Velon's chart
// import, then a chart download that proves which of them Velon took) and the pending-accounts
// gate every voucher production and send passes first. Everything runs on the GUI thread; the
// delays are single-shot timers.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/beyanname/parca_indirme.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_firmalar.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ortak/bicim.h"
#include "Arayuz/ortak/parca_hesap_ekle.h"
#include "Arayuz/velon/parca_velon_is.h"
#include "Arayuz/firma/ekran_karsilama.h"
#include "Cekirdek/banka/plan_esitle.h"
#include "Fis_Ortak/hesap_plani.h"
#include "Cekirdek/firma/defter.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/velon_esleme.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/hatalar.h"
#include "Cekirdek/velon/velon_gonder.h"

#include <QDir>
#include <QFileInfo>
#include <QPointer>
#include <QTemporaryDir>
#include <QTimer>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace he = cekirdek::hesap_ekle;
namespace pe = cekirdek::plan_esitle;
namespace vg = cekirdek::velon_gonder;

const QString OK_ = QString::fromLatin1(pb::OK);
const QString UYARI_ = QString::fromLatin1(pb::UYARI);
const QString HATA_ = QString::fromLatin1(pb::HATA);
// The two values of a chain's asama, in the order they are passed through: an upload starts at
// YUKLE, and a chain with nothing to upload starts at ESITLE. The chain's handlers compare against
// them before acting, so a late timer or the result of an unrelated job leaves the chain alone.
const QString YUKLE = QStringLiteral("yukle");
const QString ESITLE = QStringLiteral("esitle");
const QString STRIP_MESGUL = QStringLiteral("Şu an başka bir Velon işi sürüyor.");

// Turns a failed lookup into an empty string, so callers test isEmpty() instead of catching.
QString dizin_of(const QString& ad) {
    try {
        return cekirdek::firma::firma_dizini(ad);
    } catch (...) {
        return {};
    }
}

// A company whose folder can't be resolved counts as not keeping this kind of book, so callers
// still have to deal with an empty folder themselves.
bool isletme_defteri(const QString& ad) {
    const QString d = dizin_of(ad);
    return !d.isEmpty() && cekirdek::defter::turu(d) == cekirdek::defter::ISLETME;
}

// A fresh private folder of the OS temporary folder with the prefix; empty when none can be made.
QString gecici_klasor(const QString& onek) {
    QTemporaryDir d(QDir(QDir::tempPath()).filePath(onek + QStringLiteral("XXXXXX")));
    if (!d.isValid()) return {};
    // The folder must outlive this local object, because a Velon job writes or reads in it long
    // after the return. Ownership passes to the caller, who has to end it with gecici_sil.
    d.setAutoRemove(false);
    return d.path();
}

void gecici_sil(const QString& yol) {
    // The empty check is essential: QDir built from an empty path means the working directory, and
    // removeRecursively would then delete that.
    if (!yol.isEmpty()) QDir(yol).removeRecursively();
}

// Shows at most en_cok codes and marks the cut. With en_cok 4, six accounts give "a, b, c, d …",
// while exactly four give "a, b, c, d" without the mark.
QString kodlar_metni(const QList<he::Bekleyen>& l, int en_cok) {
    QStringList k;
    for (qsizetype i = 0; i < l.size() && i < en_cok; ++i) k << l.at(i).kod;
    QString m = k.join(QStringLiteral(", "));
    if (l.size() > en_cok) m += QStringLiteral(" …");
    return m;
}

// Joins the first member of each pair, without a limit on the length.
QString cift_kodlar(const QList<QPair<QString, QString>>& l) {
    QStringList k;
    for (const auto& p : l) k << p.first;
    return k.join(QStringLiteral(", "));
}

// The account-add gate bound to the main window: the open company's pending accounts.
class PencereHesapKapisi : public parca_hesap_ekle::HesapEkleKapisi {
public:
    explicit PencereHesapKapisi(AnaPencere* p) : p_(p) {}
    QString firma() const override { return p_ && p_->ekran_firma ? p_->ekran_firma->firma.ad : QString(); }
    // Asked whenever a picker opens: it looks for the chart file and never reads it.
    bool kullanilabilir() const override {
        try {
            const QString ad = firma();
            if (ad.isEmpty()) return false;
            if (!cekirdek::ayarlar::muhasebe_programlari().contains(QStringLiteral("velon"))) return false;
            // Both checks here may throw on a broken company folder; the surrounding try turns
            // that into "not available", so a picker can still open.
            if (isletme_defteri(ad)) return false;
            return !fis_ortak::hesap_plani_bul(cekirdek::firma::firma_dizini(ad)).isEmpty();
        } catch (...) {
            return false;
        }
    }
    parca_hesap_ekle::Plan plan() const override {
        try {
            const QString d = dizin_of(firma());
            return d.isEmpty() ? parca_hesap_ekle::Plan{} : pe::mevcut_plan(d);
        } catch (...) {
            return {};
        }
    }
    // The pending accounts in the order of adding, then the accounts Velon took among the 20
    // newest history records, newest first; each code once. The chart is not read; a failure
    // keeps what was collected.
    QList<parca_hesap_ekle::Eklenen> eklenenler() const override {
        QList<parca_hesap_ekle::Eklenen> l;
        try {
            const QString d = dizin_of(firma());
            if (d.isEmpty()) return {};
            // Codes already listed. Pending accounts go in first, so a code found in both sources
            // appears once, as pending (true).
            QStringList gorulen;
            for (const he::Bekleyen& b : he::bekleyenler(d)) {
                if (gorulen.contains(b.kod)) continue;
                l.append({b.kod, b.ad, true});
                gorulen << b.kod;
            }
            const QList<he::GecmisKaydi> gecmis = he::gecmis(d);
            // The limit counts history records looked at, not accounts accepted: if 15 of the 20
            // records are skipped below, at most 5 accounts come from the history.
            for (qsizetype i = 0; i < gecmis.size() && i < he::EKLENEN_SINIRI; ++i) {
                const he::GecmisKaydi& k = gecmis.at(i);
                if (k.durum != he::EKLENDI || k.kod.isEmpty() || gorulen.contains(k.kod)) continue;
                l.append({k.kod, k.ad, false});
                gorulen << k.kod;
            }
        } catch (...) {
        }
        return l;
    }
    parca_hesap_ekle::Yanit ekle(const parca_hesap_ekle::Istek& istek) override {
        if (!p_) return {false, QStringLiteral("Açık firma yok.")};
        const auto [tamam, mesaj] = p_->_hesap_bekleyene_ekle(firma(), istek);
        return {tamam, mesaj};
    }
    parca_hesap_ekle::Yanit bekleyen_sil(const QString& kod) override {
        try {
            const QString d = dizin_of(firma());
            if (d.isEmpty()) return {false, QStringLiteral("Açık firma yok.")};
            if (!he::bekleyen_sil(d, kod)) return {false, QStringLiteral("%1 bekleyen hesaplarda yok.").arg(kod)};
            // The indicator is refreshed after the deletion has succeeded, since it reflects the
            // stored pending list.
            if (p_) p_->_bekleyen_gostergesi(firma());
            return {true, QStringLiteral("%1 silindi (Velon'a gönderilmemişti).").arg(kod)};
        } catch (const cekirdek::MotorHatasi& h) {
            return {false, h.cumle()};
        } catch (...) {
            return {false, cekirdek::hata_metni::kullanici_cumlesi()};
        }
    }
    // True means the caller goes on by itself at once. False means it must stop: either the chain
    // now holds devam and will run it later, or the send was refused. The last argument marks this
    // as a send, the strict case of the gate.
    bool gonderim_kapisi(const QString& f, std::function<void()> devam) override {
        if (!p_) return true;
        return p_->_bekleyen_kapisi(f, std::move(devam), true);
    }

private:
    // The gate is handed out as a shared_ptr and may outlive the window; the pointer then reads as
    // null, which is why the methods test p_ before using it.
    QPointer<AnaPencere> p_;
};

} // namespace

void AnaPencere::_hesap_kapisini_kur() {
    parca_hesap_ekle::kapi_kur(std::make_shared<PencereHesapKapisi>(this));
    // The new-account form downloads into Downloads with the program's download feedback.
    parca_hesap_ekle::indirme() = {[](const QString& ad) { return hedef_yolu(ad); },
                                   [](const QStringList& yollar, QWidget* dugme) { indirme_bildir(yollar, dugme); }};
}

// ---- The gate ----------------------------------------------------------------------------------

bool AnaPencere::_bekleyen_kapisi(const QString& firma, std::function<void()> devam, bool gonderim) {
    // _kapi_gec is set while _sonra_calistir runs a continuation. That continuation comes through
    // this gate again, and accounts Velon refused are still pending then; without the flag a
    // production allowed to go on would start a new chain instead.
    if (_kapi_gec || firma.isEmpty()) return true;
    const QList<he::Bekleyen> bekleyen = _bekleyen_hesaplar(firma);
    if (bekleyen.isEmpty()) return true;
    const QString kodlar = kodlar_metni(bekleyen, 4);
    const int n = int(bekleyen.size());
    // True means a chain was started and has taken a copy of devam. The caller must then stop,
    // otherwise the voucher would be produced or sent twice, once now and once by the chain.
    if (_plan_esitle(firma, devam, gonderim)) {
        bildir(QStringLiteral("%1 — Velon'a gönderilmemiş %2 yeni hesap var (%3): önce Velon'a eklenip plan eşitleniyor, "
                              "ardından %4.")
                   .arg(firma, QString::number(n), kodlar,
                        gonderim ? QStringLiteral("fiş Velon'a gönderilecek") : QStringLiteral("fiş üretilecek")),
               UYARI_);
        return false;
    }
    // From here on no chain could be started and nobody holds devam. A send is refused, because
    // Velon rejects vouchers with accounts it doesn't know. A production passes with a warning,
    // since its output stays on this side until it is sent.
    if (gonderim) {
        bildir(QStringLiteral("%1 — %2 yeni hesap (%3) Velon'a gönderilmedi ve plan eşitlenemedi; Velon bu hesapları "
                              "tanımadığı için fişi reddeder. Önce 'Hs.Planı Eşitle' deyin.")
                   .arg(firma, QString::number(n), kodlar),
               HATA_);
        return false;
    }
    bildir(QStringLiteral("%1 — %2 yeni hesap (%3) Velon'a henüz gönderilmedi; fiş yine de üretiliyor. Velon'a "
                          "göndermeden önce 'Hs.Planı Eşitle' deyin.")
               .arg(firma, QString::number(n), kodlar),
           UYARI_);
    return true;
}

// Returns an empty list for a company without a folder as well as on a failure.
QList<he::Bekleyen> AnaPencere::_bekleyen_hesaplar(const QString& ad) const {
    try {
        const QString d = dizin_of(ad);
        return d.isEmpty() ? QList<he::Bekleyen>{} : he::bekleyenler(d);
    } catch (...) {
        return {};
    }
}

// Records the account locally and contacts Velon in no way; the upload happens when a later sync
// request finds it pending. The result is a success flag with the sentence to show for either
// outcome.
std::pair<bool, QString> AnaPencere::_hesap_bekleyene_ekle(const QString& ad, const he::Hesap& hesap) {
    if (ad.isEmpty()) return {false, QStringLiteral("Açık firma yok.")};
    if (isletme_defteri(ad)) return {false, QStringLiteral("İşletme defterinde hesap planı yok.")};
    he::Bekleyen kayit;
    try {
        bicim::bekleme_imleci imlec;
        kayit = he::bekleyene_ekle(cekirdek::firma::firma_dizini(ad), hesap);
    } catch (const cekirdek::MotorHatasi& h) {
        return {false, h.cumle()};
    } catch (...) {
        return {false, cekirdek::hata_metni::kullanici_cumlesi()};
    }
    _bekleyen_gostergesi(ad);
    // Counted by reading the stored list again after the addition, so the number in the message
    // includes the new account.
    const int n = int(_bekleyen_hesaplar(ad).size());
    return {true, QStringLiteral("%1 %2 eklendi (Velon'a gönderilmedi · %3 bekleyen — 'Hs.Planı Eşitle' ile gönderilir)")
                      .arg(kayit.kod, kayit.ad, QString::number(n))};
}

void AnaPencere::_bekleyen_gostergesi(const QString& ad) {
    try {
        if (!ekran_firma || ekran_firma->firma.ad.isEmpty()) return;
        // An empty ad means "whichever company is open". A change in another company is ignored,
        // because the company screen shows just the open one.
        if (!ad.isEmpty() && ad != ekran_firma->firma.ad) return;
        ekran_firma->plan_velon_durumu(false);
    } catch (...) {
    }
}

// ---- The chart sync request ------------------------------------------------------------------

bool AnaPencere::_plan_esitle(const QString& ad, std::function<void()> sonra, bool gonderim) {
    // True when the chain itself is asking for its download. The accounts are still pending at
    // that point, so without this test the request would be routed into _hesap_ekle_baslat, which
    // refuses while a chain is open, and the chain would never get its chart.
    const bool zincirde = _hesap_ekle_istek && _hesap_ekle_istek->asama == ESITLE && _hesap_ekle_istek->firma == ad;
    const bool isletme = isletme_defteri(ad);
    if (!zincirde && !isletme) {
        const QList<he::Bekleyen> bekleyen = _bekleyen_hesaplar(ad);
        // A continuation goes through the chain even when nothing is pending, because the plain
        // sync below has nowhere to keep it. A sync with neither pending accounts nor a
        // continuation falls through to the download.
        if (!bekleyen.isEmpty() || sonra) return _hesap_ekle_baslat(ad, bekleyen, std::move(sonra), gonderim);
    }
    if (isletme) {
        bildir(pe::ISLETME_MESAJI, UYARI_);
        return false;
    }
    const auto [hazir, neden] = vg::robot_hazir();
    if (!hazir) {
        bildir(neden, UYARI_);
        return false;
    }
    // Checked before a folder is made. The strip can still refuse in rapor_baslat, so that result
    // is tested as well.
    if (ciktilar->is_seridi->mesgul()) {
        bildir(VelonIsSeridi::MESGUL, UYARI_);
        return false;
    }
    const QString gecici = gecici_klasor(QStringLiteral("velon_plan_"));
    if (gecici.isEmpty()) {
        bildir(QStringLiteral("%1 — geçici klasör açılamadı; hesap planı istenmedi.").arg(ad), HATA_);
        return false;
    }
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    const QString hedef = QDir(gecici).filePath(QStringLiteral("hesap_plani_velon.xlsx"));
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("hesap-plani"), QStringLiteral("Hesap Planı · Velon"),
                                           e.musteri_adi, hedef, e.sirket_id)) {
        // No job started means no finish handler will run, so the folder has to be removed here.
        gecici_sil(gecici);
        bildir(STRIP_MESGUL, UYARI_);
        return false;
    }
    // Set once the job is running. The folder now belongs to _plan_gecici until _plan_indi takes
    // it over and deletes it; the flag beside it lets that method add the missing short name to a
    // failure message.
    _plan_gecici = gecici;
    _plan_esleme_var = !e.musteri_adi.isEmpty();
    ekran_firmalar->plan_isi_durumu(ad, QStringLiteral("Velon'a bağlanılıyor…"));
    if (ekran_firma->firma.ad == ad) ekran_firma->plan_velon_durumu(true);
    bildir(QStringLiteral("%1 — hesap planı Velon'dan isteniyor (Velon'da hiçbir şey değişmez). İlerleme alt çubukta.").arg(ad),
           OK_);
    return true;
}

// ---- The chain ------------------------------------------------------------------------------

bool AnaPencere::_hesap_ekle_baslat(const QString& ad, const QList<he::Bekleyen>& hesaplar, std::function<void()> sonra,
                                    bool gonderim) {
    const auto [hazir, neden] = vg::robot_hazir();
    if (!hazir) {
        bildir(neden, UYARI_);
        return false;
    }
    // There is a single slot for a chain. Overwriting a waiting request would lose its
    // continuation and leave its temporary folder behind.
    if (ciktilar->is_seridi->mesgul() || _hesap_ekle_istek) {
        bildir(VelonIsSeridi::MESGUL, UYARI_);
        return false;
    }
    HesapEkleIstegi istek;
    istek.firma = ad;
    istek.hesaplar = hesaplar;
    istek.asama = YUKLE;
    istek.sonra = std::move(sonra);
    istek.gonderim = gonderim;
    if (hesaplar.isEmpty()) {
        // Nothing to upload, so the chain begins at its second stage. The request has to be stored
        // before _plan_esitle is called, since that is how it recognises the chain and goes
        // straight to the download.
        istek.asama = ESITLE;
        _hesap_ekle_istek = istek;
        if (!_plan_esitle(ad)) {
            // The continuation is dropped together with the request. The caller learns this from
            // the false result, and _plan_esitle has already shown the reason.
            _hesap_ekle_istek.reset();
            return false;
        }
        return true;
    }
    const QString gecici = gecici_klasor(QStringLiteral("velon_hesap_ekle_"));
    QString csv;
    try {
        // Thrown so that a missing folder shares the cleanup and message of a failed write;
        // gecici_sil ignores the empty path.
        if (gecici.isEmpty()) throw cekirdek::MotorHatasi(QStringLiteral("Geçici klasör açılamadı."));
        QList<he::Hesap> l;
        for (const he::Bekleyen& b : hesaplar) l << b.hesap();
        csv = he::csv_yaz(l, QDir(gecici).filePath(he::CSV_ADI));
    } catch (const cekirdek::MotorHatasi& h) {
        gecici_sil(gecici);
        bildir(QStringLiteral("%1 — %2").arg(ad, h.cumle()), HATA_);
        return false;
    } catch (...) {
        gecici_sil(gecici);
        bildir(QStringLiteral("%1 — %2").arg(ad, cekirdek::hata_metni::kullanici_cumlesi()), HATA_);
        return false;
    }
    const vg::Esleme e = vg::esleme_oku(dizin_of(ad));
    // The path argument is the input file here, whereas the chart job passes the place to save its
    // download in the same position.
    if (!ciktilar->is_seridi->rapor_baslat(ad, QStringLiteral("hesap-ekle"), QStringLiteral("Hesap Ekle · Velon"),
                                           e.musteri_adi, csv, e.sirket_id)) {
        gecici_sil(gecici);
        bildir(STRIP_MESGUL, UYARI_);
        return false;
    }
    // The folder stays with the request after the upload, because _hesap_ekle_yuklendi reads the
    // result from it. _hesap_ekle_bitir deletes it at the end of the chain.
    istek.gecici = gecici;
    const bool devam_var = bool(istek.sonra);
    _hesap_ekle_istek = istek;
    ekran_firmalar->plan_isi_durumu(ad, QStringLiteral("%1 yeni hesap Velon'a ekleniyor…").arg(hesaplar.size()));
    if (ekran_firma->firma.ad == ad) ekran_firma->plan_velon_durumu(true);
    bildir(QStringLiteral("%1 — %2 yeni hesap Velon'a gönderiliyor (%3); ardından plan Velon ile eşitlenecek%4. İlerleme alt "
                          "çubukta.")
               .arg(ad, QString::number(hesaplar.size()), kodlar_metni(hesaplar, 5),
                    devam_var ? QStringLiteral(" ve iş sürecek") : QString()),
           OK_);
    return true;
}

void AnaPencere::_hesap_ekle_yuklendi(const QString& ad, const QString& yol) {
    Q_UNUSED(ad);
    // Ignores a finished upload when no chain is waiting for one.
    if (!_hesap_ekle_istek || _hesap_ekle_istek->asama != YUKLE) return;
    // The result is read with a type check at each step, so an absent or oddly shaped one gives no
    // notes and "not uploaded" instead of an exception.
    const altyapi::Json sonuc = he::sonuc_oku(_hesap_ekle_istek->gecici);
    QStringList satirlar;
    if (sonuc.is_object() && sonuc.contains("satirlar") && sonuc["satirlar"].is_array())
        for (const auto& s : sonuc["satirlar"])
            if (s.is_string()) satirlar << altyapi::qs(s.get<std::string>());
    // Velon's own lines become one note, cut to the limit. It is stored when the pending accounts
    // are closed and quoted if some of them were refused.
    _hesap_ekle_istek->velon_notu = satirlar.join(QStringLiteral("; ")).left(he::NOT_SINIRI);
    const bool yuklendi = sonuc.is_object() && sonuc.contains("yuklendi") && sonuc["yuklendi"].is_boolean() &&
                          sonuc["yuklendi"].get<bool>();
    // The upload counts as failed when both signs are missing: no file from the job and no
    // "yuklendi": true in the result. With an empty path but a true flag the chain goes on, as the
    // chart download decides about the accounts anyway.
    if (yol.isEmpty() && !yuklendi) {
        QString sebep = ciktilar->is_seridi->son_sebep();
        if (sebep.isEmpty()) sebep = QStringLiteral("Velon'a bağlanılamadı");
        return _hesap_ekle_bitir(false, QStringLiteral("Yeni hesaplar Velon'a gönderilemedi — %1. Hesaplar programda bekliyor; "
                                                       "tekrar 'Hs.Planı Eşitle' deyin.")
                                            .arg(sebep));
    }
    // The stage changes before the timer is set, because the timer's handler does nothing in any
    // other stage. The accounts remain pending; an upload alone is no proof that Velon took them.
    _hesap_ekle_istek->asama = ESITLE;
    QTimer::singleShot(ZINCIR_ARA_MS, this, [this] { _hesap_ekle_esitle_baslat(); });
}

void AnaPencere::_hesap_ekle_esitle_baslat() {
    // The chain may have ended while the timer was waiting.
    if (!_hesap_ekle_istek || _hesap_ekle_istek->asama != ESITLE) return;
    // Waits for the strip in steps of ZINCIR_ARA_MS, at most ZINCIR_DENEME times. After that the
    // request is made regardless; if the strip is still busy, _plan_esitle returns false and the
    // chain ends with the message below.
    if (ciktilar->is_seridi->mesgul() && _hesap_ekle_istek->deneme < ZINCIR_DENEME) {
        ++_hesap_ekle_istek->deneme;
        QTimer::singleShot(ZINCIR_ARA_MS, this, [this] { _hesap_ekle_esitle_baslat(); });
        return;
    }
    // Called without a continuation, which stays in the stored request for _hesap_ekle_bitir to
    // run.
    if (!_plan_esitle(_hesap_ekle_istek->firma))
        _hesap_ekle_bitir(false, QStringLiteral("Yeni hesaplar Velon'a gönderildi ama plan eşitlemesi başlatılamadı — "
                                                "'Hs.Planı Eşitle' ile tekrar deneyin."));
}

void AnaPencere::_plan_raporu_indi(const QString& ad, const QString& yol) {
    // A waiting chain reads the downloaded chart before the sync may take the file away.
    std::optional<pe::Plan> velon_plani;
    // Without a waiting chain the chart is not read here. An unreadable file leaves the value
    // empty, which the chain treats like a failed download.
    if (_hesap_ekle_istek && !yol.isEmpty()) {
        try {
            velon_plani = pe::_plan_oku(yol);
        } catch (...) {
            velon_plani.reset();
        }
    }
    // The order matters: the local chart is synced first and the chain closed afterwards, so a
    // continuation meets the new chart. _plan_indi also needs the request still in place to see
    // that a chain is running.
    _plan_indi(ad, yol);
    _hesap_ekle_esitlendi(ad, velon_plani);
}

void AnaPencere::_plan_indi(const QString& ad, const QString& yol) {
    // Takes the folder out of the member at once, so a later request can store its own there
    // without this one deleting it.
    const QString gecici = std::exchange(_plan_gecici, QString());
    // Removes the folder on every way out of the method, the early returns and exceptions
    // included.
    struct Sil {
        QString yol;
        ~Sil() { gecici_sil(yol); }
    } sil{gecici};
    ekran_firmalar->plan_isi_durumu(QString(), QString());
    if (ekran_firma->firma.ad == ad) ekran_firma->plan_velon_durumu(false);
    if (yol.isEmpty()) {
        // The cause the job strip shows, word for word; the missing short name is a note beside
        // it, never the cause in its place.
        QString sebep = ciktilar->is_seridi->son_sebep().trimmed();
        while (sebep.endsWith(u'.') || sebep.endsWith(u'—') || sebep.endsWith(u' ')) sebep.chop(1);
        // Trailing dots, dashes and blanks were cut from the cause because the sentence adds its
        // own full stop: "bağlantı yok. —" becomes "bağlantı yok". With no cause left, the text
        // points to the job's details instead.
        bildir(QStringLiteral("%1 — hesap planı Velon'dan alınamadı: %2.%3 Elle yükleme yolu "
                              "('Hesap Planı Yükle') yerinde.")
                   .arg(ad, sebep.isEmpty() ? QStringLiteral("sebep 'Yapılan iş › Ayrıntı'da") : sebep,
                        _plan_esleme_var ? QString()
                                         : QStringLiteral(" Ayrıca firmanın Velon'daki kısa adı kayıtlı değil — Firma Yönetimi › "
                                                          "'Düzenle…' ile girin.")),
               HATA_);
        return;
    }
    pe::PlanEsitleme s;
    try {
        bicim::bekleme_imleci imlec;
        // Must finish while the downloaded file still exists; the folder goes when the method
        // returns.
        s = pe::esitle(ad, yol);
    } catch (const cekirdek::CumleliHata& h) {
        // The strip had finished its download without an error, so it is told separately that the
        // processing failed; true marks the failure.
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Plan işlenemedi"), true);
        bildir(QStringLiteral("%1 — %2").arg(ad, h.cumle()), HATA_);
        return;
    } catch (...) {
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Plan işlenemedi"), true);
        bildir(QStringLiteral("%1 — %2").arg(ad, cekirdek::hata_metni::kullanici_cumlesi()), HATA_);
        return;
    }
    const QString n = QString::number(s.toplam);
    if (s.durum == pe::DEGISMEDI)
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Plan Velon ile aynı (%1 hesap)").arg(n));
    else if (s.durum == pe::ILK)
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Plan alındı (%1 hesap)").arg(n));
    else
        ciktilar->is_seridi->sonuc_bildir(QStringLiteral("Plan eşitlendi (%1 hesap)").arg(n));
    // Shown as a warning when accounts that are in use are among those deleted, even though the
    // sync itself succeeded.
    bildir(pe::ozet_metni(ad, s), s.kullanilan_silinen.isEmpty() ? OK_ : UYARI_);
    ekran_firmalar->yenile();
    ekran_firmalar->firma_sec(ad);
    // With an unchanged chart the remaining screens are already right, so they aren't reloaded.
    if (s.durum == pe::DEGISMEDI) return;
    ekran_karsilama->yenile();
    if (ekran_firma->firma.ad == ad) ekran_firma->yenile();
    ciktilar->yenile();
    // The difference window opens for a real update, not for a first chart, and not during a
    // chain, where it would come between the sync and the waiting continuation.
    if (s.durum == pe::GUNCELLENDI && plan_farki_otomatik && !_hesap_ekle_istek) {
        QPointer<EkranFirmalar> ef = ekran_firmalar;
        // Deferred to the event loop so that the window opens after this handler has returned. The
        // list screen is held weakly, as it may be gone by then.
        QTimer::singleShot(0, this, [ef, ad] {
            if (ef) ef->plan_farki_goster(ad);
        });
    }
}

void AnaPencere::_hesap_ekle_esitlendi(const QString& ad, const std::optional<pe::Plan>& velon_plani) {
    // The company is compared too, so a chart of another company can't close this chain's
    // accounts.
    if (!_hesap_ekle_istek || _hesap_ekle_istek->asama != ESITLE || _hesap_ekle_istek->firma != ad) return;
    // Without a readable chart there is no proof for any account, so none is closed and all of
    // them can be uploaded again.
    if (!velon_plani)
        return _hesap_ekle_bitir(false, QStringLiteral("Plan Velon'dan alınamadı — yeni hesaplar programda bekliyor; "
                                                       "'Hs.Planı Eşitle' ile tekrar deneyin."));
    // A chain that uploaded nothing has nothing to prove: it ends as a success without a message,
    // and its continuation runs.
    if (_hesap_ekle_istek->hesaplar.isEmpty()) return _hesap_ekle_bitir(true, {});
    he::Kapanis k;
    try {
        k = he::bekleyenleri_kapat(cekirdek::firma::firma_dizini(ad), *velon_plani, _hesap_ekle_istek->velon_notu);
    } catch (const cekirdek::CumleliHata& h) {
        return _hesap_ekle_bitir(false, h.cumle());
    } catch (...) {
        return _hesap_ekle_bitir(false, cekirdek::hata_metni::kullanici_cumlesi());
    }
    // One refused account makes the whole chain fail. If two of three were added, the message
    // names the third alone, a waiting send is dropped and a waiting production still runs.
    if (!k.kalan.isEmpty()) {
        const QString notu = _hesap_ekle_istek->velon_notu;
        return _hesap_ekle_bitir(false, QStringLiteral("Velon şu hesapları eklemedi: %1 — programda bekliyorlar.%2 Ayrıntı: "
                                                       "'Yapılan iş › Ayrıntı'.")
                                            .arg(cift_kodlar(k.kalan),
                                                 notu.isEmpty() ? QString()
                                                                : QStringLiteral(" Velon'un mesajı: %1.").arg(notu)));
    }
    if (!k.eklenen.isEmpty())
        return _hesap_ekle_bitir(true, QStringLiteral("%1 yeni hesap Velon'a eklendi ve plan eşitlendi (%2).")
                                           .arg(QString::number(k.eklenen.size()), cift_kodlar(k.eklenen)));
    // Neither list has an entry, so there is nothing to report, but the chain still succeeded.
    _hesap_ekle_bitir(true, {});
}

// The common end of a stored chain, reached from its stages on success and on failure: frees the
// slot and the folder, then decides about the continuation and shows the message.
void AnaPencere::_hesap_ekle_bitir(bool tamam, const QString& mesaj) {
    if (!_hesap_ekle_istek) return;
    // Copied before the reset, because the folder, the continuation and the company name are
    // needed below. The slot is freed first so that nothing called from here finds a finished
    // chain still open.
    const HesapEkleIstegi istek = *_hesap_ekle_istek;
    _hesap_ekle_istek.reset();
    gecici_sil(istek.gecici);
    ekran_firmalar->plan_isi_durumu(QString(), QString());
    _bekleyen_gostergesi();
    QString m = mesaj;
    if (istek.sonra) {
        // A success runs the continuation for production and send alike. After a failure a
        // production still runs, with a note added, while a send is dropped, because Velon would
        // reject the voucher.
        if (tamam || !istek.gonderim) {
            if (!tamam) m += QStringLiteral(" Fiş yine de üretiliyor — Velon'a göndermeden önce planı eşitleyin.");
            const std::function<void()> fn = istek.sonra;
            // Started by a timer, not called directly, so the finish handler of the Velon job can
            // return before the continuation asks for the strip.
            QTimer::singleShot(ZINCIR_ARA_MS, this, [this, fn] { _sonra_calistir(fn); });
        } else {
            m += QStringLiteral(" Fiş Velon'a GÖNDERİLMEDİ.");
        }
    }
    // A success without text stays silent. The tone follows the chain's result, so a production
    // that goes on after a failure is still reported as an error.
    if (!m.trimmed().isEmpty()) bildir(QStringLiteral("%1 — %2").arg(istek.firma, m.trimmed()), tamam ? OK_ : HATA_);
}

void AnaPencere::_sonra_calistir(std::function<void()> fn, int deneme) {
    if (!fn) return;
    // Polls until the strip is free, passing the attempt number along. Once ZINCIR_DENEME is
    // reached fn runs even if the strip is busy, and it is up to fn to deal with that.
    if (ciktilar->is_seridi->mesgul() && deneme < ZINCIR_DENEME) {
        QTimer::singleShot(ZINCIR_ARA_MS, this, [this, fn, deneme] { _sonra_calistir(fn, deneme + 1); });
        return;
    }
    // Opens the gate for the length of this one call. Work that fn puts off to a later timer runs
    // after the flag is cleared and passes the gate in the normal way.
    _kapi_gec = true;
    // Clears the flag even if fn throws; left set, it would let every later voucher past the
    // pending-accounts check.
    struct Kapat {
        bool& b;
        ~Kapat() { b = false; }
    } kapat{_kapi_gec};
    fn();
}

} // namespace arayuz
