// The main window's account suggestions for waiting movements: the learn screen's analysis
// (opened from its cache while the inputs are unchanged), the AI suggestions of one account,
// the company-wide AI suggestions of the batch page, and the AI pass that fetches them by
// itself after a batch analysis. The AI only proposes: nothing becomes a rule until the user
// accepts it in the approval window, and the suggestion core's `uygula` is the only writer.
#include "Arayuz/kabuk/ana_pencere.h"

#include "Arayuz/ortak/isciler.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/ekstre/ekran_sonuc.h"
#include "Arayuz/firma/parca_ciktilar.h"
#include "Arayuz/ekstre/diyalog_kapilari.h"
#include "Arayuz/firma/ekran_firma.h"
#include "Arayuz/firma/ekran_toplu.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/firma_ciktilar.h"
#include "Cekirdek/firma/firma_tazelik.h"
#include "Cekirdek/hizmet/ayarlar.h"
#include "Cekirdek/hizmet/gunluk.h"
#include "Cekirdek/hizmet/hata_metni.h"
#include "Cekirdek/hizmet/maliyet.h"
#include "Cekirdek/hizmet/yapay_zeka.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMap>
#include <QMessageBox>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <cmath>

namespace arayuz {

namespace {

namespace pb = parca_bildirim;
namespace on = cekirdek::oneri;
namespace dy = diyaloglar;
using cekirdek::toplu_akis::TopluSonuc;

QString seviye(const char* s) { return QString::fromLatin1(s); }

constexpr int YZ_BEKLE_MS = 500;
constexpr int NOT_SINIRI = 240;

const QString E_ANALIZ = QStringLiteral("ekstre analizi");
const QString E_YZ_ONERI = QStringLiteral("yapay zekâ hesap önerisi");
const QString E_FIRMA_YZ = QStringLiteral("yapay zekâ hesap önerisi (tüm hesaplar)");

const QString DEGISMEDI = QStringLiteral(
    "Girdiler değişmedi — %1 analizi açıldı, motor yeniden koşmadı. (Yeni ekstre/kural sonrası analiz kendiliğinden "
    "yenilenir.)");
const QString BEKLEYEN_KALMADI = QStringLiteral("Bekleyen grup kalmadı");
const QString YAZILMADI = QStringLiteral("Yapay zekâ önerileri yazılmadı — hiçbir kural eklenmedi.");
const QString YAZILAMADI = QStringLiteral("Kural yazılamadı");
const QString TEK_YAZILDI = QStringLiteral(
    "%1 kural yazıldı — bu hesabın ŞABLONUNU YENİDEN ÜRETİN; diskteki fiş bu kuralları içermiyor. Kuralları Kurallar "
    "sekmesinden düzenleyebilir ya da silebilirsiniz.");
const QString ANAHTAR_YOK = QStringLiteral(
    "Yapay zekâ anahtarı kayıtlı değil — Ayarlar › Yapay Zekâ bölümünden girin. Hiçbir veri gönderilmedi.");
const QString KULLANILAMIYOR =
    QStringLiteral("Yapay zekâ önerisi başlamadı — yapay zekâ kullanılamıyor (Ayarlar › Yapay Zekâ).");
const QString HAK_DOLDU = QStringLiteral("Yapay zekâ önerisi başlamadı — bu ayın yapay zekâ kullanım hakkı doldu.");
const QString BASKA_IS = QStringLiteral(
    "Yapay zekâ önerisi başlamadı — başka bir işlem sürüyordu. Toplu rapordan 'Yapay Zekâ ile Çöz' deyin.");
const QString ATLANDI = QStringLiteral("Yapay zekâ önerisi atlandı — Toplu rapordan 'Yapay Zekâ ile Çöz' deyin.");
const QString SAKLI_KALMADI = QStringLiteral("Saklı yapay zekâ önerisi kalmadı.");
const QString GRUP_BULAMADI = QStringLiteral("Yapay zekâ bu firmanın hiçbir hesabında önerebileceği bir grup bulamadı");
const QString OTO_SEBEP = QStringLiteral(
    "Toplu koşu bitti — hiçbir kurala uymayan %1 hareket için öneriler kendiliğinden getirildi. Siz onaylamadan "
    "hiçbir kural yazılmaz.");
const QString FIS_ESKI = QStringLiteral(
    "%1 kural %2 banka hesabına yazıldı. Mevcut fiş dosyaları bu kuralları içermiyor — toplu rapordaki 'Tümünü "
    "Üret' ile yeniden üretin.");
const QString FIS_YOK = QStringLiteral(
    "%1 kural %2 banka hesabına yazıldı. Fiş dosyaları henüz üretilmedi — toplu rapordaki 'Tümünü Üret' ile "
    "üretin.");

cekirdek::gunluk::Gunlukcu gunluk() { return cekirdek::gunluk::gunlukcu(QStringLiteral("pencere")); }

// The accepted rows of the approval window as the core's acceptances.
QList<on::Kabul> kabul_listesi(const QList<std::tuple<QString, QString, QString>>& kabuller) {
    QList<on::Kabul> l;
    for (const auto& [anahtar, hesap, ad] : kabuller) l.append({anahtar, hesap, ad});
    return l;
}

// A rule file path as compared with others: absolute, clean, in one letter case.
QString yol_anahtari(const QString& yol) {
    return QDir::cleanPath(QFileInfo(yol).absoluteFilePath()).toCaseFolded();
}

// Writes each group of accepted rows into its rule file; the number of rules written. The
// failure of a file shows the critical box and gives none.
std::optional<int> kurallari_yaz(QWidget* ust, const QList<QPair<QString, QList<on::Kabul>>>& gruplar) {
    int toplam = 0;
    try {
        for (const auto& [yol, kabuller] : gruplar) toplam += on::uygula(yol, kabuller);
    } catch (...) {
        // A refused or held file (the operating system's error) and a rule file that no longer
        // reads alike: the user learns why, and no success is claimed.
        const QString cumle = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        modal::bildir(ust, QMessageBox::Critical, YAZILAMADI, cumle);
        return std::nullopt;
    }
    return toplam;
}

} // namespace

// ---- The analysis cache ------------------------------------------------------------------------

void AnaPencere::_onbellege_koy(const cekirdek::oneri::OneriSonucu& S) {
    // A value copy of its own: what a window later does with its copy never reaches the cache.
    _oneri_onbellek.insert(QStringList{S.firma, S.kural_yolu}, QVariant::fromValue(on::OneriSonucu(S)));
}

std::optional<cekirdek::oneri::OneriSonucu> AnaPencere::_onbellekten_al(const QString& firma,
                                                                       const QString& kural_yolu) const {
    const auto it = _oneri_onbellek.constFind(QStringList{firma, kural_yolu});
    if (it == _oneri_onbellek.cend() || !it.value().canConvert<on::OneriSonucu>()) return std::nullopt;
    return it.value().value<on::OneriSonucu>();
}

// ---- The learn screen -------------------------------------------------------------------------------

bool AnaPencere::oneriyi_baslat(const QString& firma, const QString& kural_yolu, std::optional<int> gorev_no) {
    // An approved chat task always runs afresh: its task record belongs to a real run.
    if (!gorev_no && !kural_yolu.isEmpty()) {
        std::optional<on::OneriSonucu> S = _onbellekten_al(firma, kural_yolu);
        if (!S) {
            S = on::onbellek_oku(firma, kural_yolu);
            if (S) _onbellege_koy(*S);
        }
        if (S) {
            bool taze = false;
            try {
                taze = S->analiz_zamani >= cekirdek::firma::son_girdi_zamani(firma, S->kural_yolu);
            } catch (...) {
                taze = false;  // inputs that cannot be judged: the analysis runs again
            }
            if (taze) {
                const QString zaman = QDateTime::fromMSecsSinceEpoch(qint64(std::llround(S->analiz_zamani * 1000.0)))
                                          .toString(QStringLiteral("dd.MM.yyyy HH:mm"));
                bildir(DEGISMEDI.arg(zaman), seviye(pb::OK));
                _oneri_ac(QVariant::fromValue(on::OneriSonucu(*S)));
                return true;
            }
        }
    }
    return _basla(new isciler::OneriIscisi(firma, kural_yolu, false), firma, E_ANALIZ,
                  [this](const QVariant& v) { _oneri_bitti(v); }, gorev_no);
}

// ---- AI suggestions of one account --------------------------------------------------------------

bool AnaPencere::yz_oneri_baslat(const QString& firma, const QString& kural_yolu) {
    // Never the cache: an analysis made without the AI stage would look as if the AI had found
    // nothing. Every press is a real call, which the user asks for knowingly.
    return _basla(new isciler::OneriIscisi(firma, kural_yolu, true), firma, E_YZ_ONERI,
                  [this](const QVariant& v) { _yz_oneri_bitti(v); });
}

void AnaPencere::_yz_oneri_bitti(const QVariant& sonuc) {
    _ilerlemeyi_kapat();
    if (!sonuc.canConvert<on::OneriSonucu>()) return;
    const on::OneriSonucu S = sonuc.value<on::OneriSonucu>();
    // The learn screen then opens this analysis without running the engine again.
    if (!S.kural_yolu.isEmpty()) _onbellege_koy(S);

    QList<on::Oneri> satirlar;
    for (const on::Oneri& o : S.oneriler)
        if (on::yz_onerisi_mi(o)) satirlar << o;
    for (const on::Oneri& o : S.oneriler)
        if (!on::yz_onerisi_mi(o)) satirlar << o;
    satirlar << S.adaysiz;
    if (satirlar.isEmpty()) {
        bildir(BEKLEYEN_KALMADI + (S.yz_notu.isEmpty() ? QStringLiteral(".") : QStringLiteral(" — ") + S.yz_notu),
               seviye(pb::UYARI));
        return;
    }

    dy::YzOneriIstegi istek;
    istek.firma = S.firma;
    istek.oneriler = satirlar;
    istek.bulunamayan = int(S.adaysiz.size());
    for (const on::Oneri& o : S.adaysiz) istek.bulunamayan_toplam += std::abs(o.toplam);
    istek.not_metni = S.yz_notu;
    istek.plan_secenekleri = S.plan_secenekleri;
    istek.sik_hesaplar = S.sik_hesaplar;
    const dy::YzOneriDiyalogSonucu K = dy::yz_oneri(istek, this);
    if (!K.kabul || K.kabuller.isEmpty()) {
        bildir(YAZILMADI, seviye(pb::OK));
        return;
    }

    const std::optional<int> n = kurallari_yaz(this, {{S.kural_yolu, kabul_listesi(K.kabuller)}});
    if (!n) return;
    try {
        ekran_firma->yenile();
    } catch (...) {
        gunluk().warning(QStringLiteral("Firma sayfası yenilenemedi: %1").arg(S.firma));
    }
    _kurali_ekrana_yansit({S.kural_yolu});
    ciktilar->yenile();
    bildir(TEK_YAZILDI.arg(*n), seviye(pb::UYARI));
}

void AnaPencere::_kurali_ekrana_yansit(const QStringList& yollar) {
    ekran_sonuc::EkranSonuc* panel = ekran_firma && ekran_firma->sekme_bankalar ? ekran_firma->sekme_bankalar->sonuc
                                                                                : nullptr;
    if (!panel) return;
    for (const QString& yol : yollar) {
        try {
            // A panel of another account passes the path over; no engine runs.
            panel->kural_dosyasi_degisti(yol);
        } catch (...) {
            const QString neden = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception(), {}, false);
            gunluk().error(QStringLiteral("YZ kuralı ekrana yansıtılamadı: %1").arg(neden),
                           cekirdek::gunluk::yigin_dokumu());
        }
    }
}

// ---- Company-wide AI suggestions ------------------------------------------------------------------

bool AnaPencere::firma_yz_baslat(const QString& firma, std::optional<int> gorev_no, bool otomatik) {
    if (!cekirdek::yapay_zeka::etkin()) {
        bildir(ANAHTAR_YOK, seviye(pb::UYARI));
        return false;
    }
    // The automatic pass sends only groups not shown before; the button sends every group.
    auto* isci = new isciler::FirmaYzOneriIscisi(firma, otomatik);
    _yz_otomatik = otomatik;
    std::function<void()> atla;
    if (otomatik) {
        // The worker looks at the flag between accounts and after its single request.
        QPointer<isciler::FirmaYzOneriIscisi> p(isci);
        atla = [p] {
            if (p) p->iptal_et();
        };
    }
    const bool basladi = _basla(isci, firma, E_FIRMA_YZ, [this](const QVariant& v) { _firma_yz_bitti(v); }, gorev_no,
                                atla, QString::fromUtf8(ATLA));
    if (!basladi) {
        _yz_otomatik = false;
        return false;
    }
    if (otomatik) _toplu_yz_durumu(firma, QStringLiteral("suruyor"));
    return true;
}

void AnaPencere::_toplu_yz_durumu(const QString& firma, const QString& kip_, const QString& sebep) {
    if (!ekran_toplu || !ekran_toplu->sonuc || ekran_toplu->sonuc->firma != firma) return;
    QString kip = kip_;
    int sayi = 0;
    if (kip.isEmpty() && sebep.isEmpty()) {
        try {
            for (const on::HesapSonucu& h : on::son_onerileri_oku(firma)) sayi += int(h.second.oneriler.size());
        } catch (...) {
            sayi = 0;
        }
        if (sayi > 0) kip = QStringLiteral("sakli");
    }
    ekran_toplu->yz_durumu(kip, sayi, sebep);
}

void AnaPencere::_yz_yeniden_ac(const QString& firma) {
    QList<on::HesapSonucu> liste;
    try {
        liste = on::son_onerileri_oku(firma);
    } catch (...) {
        liste.clear();
    }
    if (liste.isEmpty()) {
        _toplu_yz_durumu(firma, {});
        bildir(SAKLI_KALMADI, seviye(pb::OK));
        return;
    }
    _yz_otomatik = false;
    _firma_yz_bitti(QVariant::fromValue(liste), true);
}

void AnaPencere::_firma_yz_bitti(const QVariant& liste, bool sakli) {
    try {
        _firma_yz_bitti_ic(liste, sakli);
    } catch (...) {
        const QString cumle = cekirdek::hata_metni::kullanici_cumlesi(std::current_exception());
        gunluk().error(QStringLiteral("Yapay zekâ önerileri işlenemedi: %1").arg(cumle),
                       cekirdek::gunluk::yigin_dokumu());
        bildir(cumle, seviye(pb::HATA));
    }
    // The upload chain goes on to production whatever happened here.
    if (!_yukleme_zinciri.isEmpty()) QTimer::singleShot(0, this, [this] { _zincir_devam(); });
}

void AnaPencere::_firma_yz_bitti_ic(const QVariant& liste_, bool sakli) {
    _ilerlemeyi_kapat();
    const bool otomatik = _yz_otomatik && !sakli;
    _yz_otomatik = false;
    const QString toplu_firma = ekran_toplu && ekran_toplu->sonuc ? ekran_toplu->sonuc->firma : QString();

    if (!liste_.canConvert<QList<on::HesapSonucu>>()) {
        // Skipped: the user pressed "Atla".
        _toplu_yz_durumu(toplu_firma, {}, ATLANDI);
        bildir(ATLANDI, seviye(pb::OK));
        return;
    }
    const QList<on::HesapSonucu> liste = liste_.value<QList<on::HesapSonucu>>();
    if (liste.isEmpty()) {
        _toplu_yz_durumu(toplu_firma, {});
        return;
    }

    QString firma = toplu_firma;
    for (const auto& h : liste)
        if (!h.second.firma.isEmpty()) {
            firma = h.second.firma;
            break;
        }
    QList<on::Oneri> yz_satirlar, diger_satirlar;
    QStringList yz_etiketler, diger_etiketler, yz_yollar, diger_yollar;
    QList<QPair<QString, QString>> plan_secenekleri, sik_hesaplar;
    bool secenek_var = false;
    QStringList notlar;
    bool gonderildi = false;
    for (const auto& [h, S] : liste) {
        const QString etiket = QStringLiteral("%1 %2").arg(h.kod, h.banka_adi());
        const QString yol = !S.kural_yolu.isEmpty() ? S.kural_yolu : h.kural_yolu;
        for (const on::Oneri& o : S.oneriler)
            if (on::yz_onerisi_mi(o)) {
                yz_satirlar << o;
                yz_etiketler << etiket;
                yz_yollar << yol;
            }
        for (const on::Oneri& o : S.oneriler)
            if (!on::yz_onerisi_mi(o)) {
                diger_satirlar << o;
                diger_etiketler << etiket;
                diger_yollar << yol;
            }
        for (const on::Oneri& o : S.adaysiz) {
            diger_satirlar << o;
            diger_etiketler << etiket;
            diger_yollar << yol;
        }
        if (!secenek_var && !S.plan_secenekleri.isEmpty()) {
            plan_secenekleri = S.plan_secenekleri;
            sik_hesaplar = S.sik_hesaplar;
            secenek_var = true;
        }
        if (!S.yz_notu.isEmpty() && !notlar.contains(S.yz_notu)) notlar << S.yz_notu;
        if (!S.yz_sorulan.isEmpty()) gonderildi = true;
    }
    const QList<QPair<cekirdek::firma::BankaHesabi, on::Oneri>> bulunamayan = on::yz_bulunamayanlar(liste);

    if (yz_satirlar.isEmpty() && (otomatik || diger_satirlar.isEmpty())) {
        if (!sakli) on::yz_sorulanlari_yaz(firma, liste);
        _toplu_yz_durumu(firma, {});
        if (otomatik && !gonderildi && notlar.isEmpty()) return;
        bildir(GRUP_BULAMADI + (notlar.isEmpty() ? QStringLiteral(".") : QStringLiteral(" — ") + notlar.first()),
               seviye(pb::UYARI));
        return;
    }

    dy::YzOneriIstegi istek;
    istek.firma = firma;
    istek.oneriler = yz_satirlar + diger_satirlar;
    istek.etiketler = yz_etiketler + diger_etiketler;
    const QStringList yollar = yz_yollar + diger_yollar;
    istek.bulunamayan = int(bulunamayan.size());
    for (const auto& b : bulunamayan) istek.bulunamayan_toplam += std::abs(b.second.toplam);
    istek.not_metni = notlar.join(QStringLiteral(" · ")).left(NOT_SINIRI);
    if (otomatik) {
        int hareket = 0;
        for (const on::Oneri& o : yz_satirlar) hareket += o.adet;
        istek.sebep = OTO_SEBEP.arg(hareket);
    }
    istek.plan_secenekleri = plan_secenekleri;
    istek.sik_hesaplar = sik_hesaplar;
    istek.firma_geneli = true;
    const dy::YzOneriDiyalogSonucu K = dy::yz_oneri(istek, this);

    // Whatever the choice: these groups are not sent again by the automatic pass, and the
    // suggestions stay for "Önerileri Yeniden Aç".
    if (!sakli) on::yz_sorulanlari_yaz(firma, liste);

    if (K.bekleyen_istendi && !bulunamayan.isEmpty()) {
        _toplu_yz_durumu(firma, {});
        _bekleyenleri_goster(firma, bulunamayan.first().first.kod);
        return;
    }
    if (!K.kabul || K.kabuller.isEmpty()) {
        _toplu_yz_durumu(firma, {});
        bildir(YAZILMADI, seviye(pb::OK));
        return;
    }

    // The accepted rows by the rule file of their position, files in the order first met.
    QList<QPair<QString, QList<on::Kabul>>> gruplar;
    QMap<QString, int> sira;
    const QList<on::Kabul> kabuller = kabul_listesi(K.kabuller);
    for (qsizetype i = 0; i < kabuller.size() && i < K.kabul_indisleri.size(); ++i) {
        const int indis = K.kabul_indisleri.at(i);
        if (indis < 0 || indis >= yollar.size()) continue;
        const QString& yol = yollar.at(indis);
        if (!sira.contains(yol)) {
            sira.insert(yol, int(gruplar.size()));
            gruplar.append({yol, {}});
        }
        gruplar[sira.value(yol)].second << kabuller.at(i);
    }
    if (gruplar.isEmpty()) {
        _toplu_yz_durumu(firma, {});
        bildir(YAZILMADI, seviye(pb::OK));
        return;
    }
    const std::optional<int> toplam = kurallari_yaz(this, gruplar);
    if (!toplam) return;
    QStringList yazilan;
    for (const auto& g : gruplar) yazilan << g.first;

    if (ekran_firma->firma.ad == firma) {
        try {
            ekran_firma->yenile();
        } catch (...) {
            gunluk().warning(QStringLiteral("Firma sayfası yenilenemedi: %1").arg(firma));
        }
        _kurali_ekrana_yansit(yazilan);
    }
    ciktilar->yenile();
    if (ekran_toplu->sonuc && ekran_toplu->sonuc->firma == firma) ekran_toplu->kural_yazildi();
    _toplu_yz_durumu(firma, {});
    bildir(_kural_yazildi_metni(firma, *toplam, yazilan), seviye(pb::UYARI));
}

QString AnaPencere::_kural_yazildi_metni(const QString& firma, int toplam, const QStringList& yollar) const {
    QSet<QString> yazilan;
    for (const QString& y : yollar) yazilan.insert(yol_anahtari(y));
    bool eski = false;
    try {
        for (const cekirdek::firma::Cikti& c : cekirdek::firma::ciktilar(firma))
            if (!c.kural_yolu.isEmpty() && yazilan.contains(yol_anahtari(c.kural_yolu))) {
                eski = true;
                break;
            }
    } catch (...) {
        eski = false;  // the outputs could not be read: nothing claims a produced file
    }
    return (eski ? FIS_ESKI : FIS_YOK).arg(toplam).arg(yazilan.size());
}

// ---- The AI pass after a batch analysis -------------------------------------------------------------

bool AnaPencere::_toplu_sonrasi_yz(const QVariant& sonuc, bool ekransiz_kapi, int _deneme) {
    const TopluYz r = _toplu_sonrasi_yz_ic(sonuc, ekransiz_kapi, _deneme);
    if (r == TopluYz::ertelendi) return false;
    const bool basladi = r == TopluYz::basladi;
    // No AI job: the upload chain goes on to production.
    if (!basladi && !_yukleme_zinciri.isEmpty()) QTimer::singleShot(0, this, [this] { _zincir_devam(); });
    return basladi;
}

AnaPencere::TopluYz AnaPencere::_toplu_sonrasi_yz_ic(const QVariant& sonuc, bool ekransiz_kapi, int _deneme) {
    const QVariant& v = sonuc.isValid() ? sonuc : _son_toplu;
    if (!v.canConvert<TopluSonuc>()) return TopluYz::baslamadi;
    const TopluSonuc S = v.value<TopluSonuc>();
    if (S.uret) return TopluYz::baslamadi;
    if (!cekirdek::ayarlar::toplu_sonrasi_yz()) return TopluYz::baslamadi;
    if (S.toplam_bekleyen <= 0) return TopluYz::baslamadi;

    QString sebep;
    if (!cekirdek::yapay_zeka::etkin()) {
        sebep = KULLANILAMIYOR;
    } else {
        try {
            if (cekirdek::maliyet::tavan_asildi_mi()) sebep = HAK_DOLDU;
        } catch (...) {
            // the cap could not be judged: the pass goes on
        }
    }
    if (sebep.isEmpty() && is_suruyor()) {
        // The batch result handler runs before the batch thread has ended: wait, never block.
        const bool toplu_isci = yurutucu && dynamic_cast<isciler::TopluKosuIscisi*>(yurutucu->isci());
        if (toplu_isci && _deneme < _YZ_BEKLE_DENEME) {
            QTimer::singleShot(YZ_BEKLE_MS, this, [this, sonuc, ekransiz_kapi, _deneme] {
                _toplu_sonrasi_yz(sonuc, ekransiz_kapi, _deneme + 1);
            });
            return TopluYz::ertelendi;
        }
        sebep = BASKA_IS;
    }
    if (!sebep.isEmpty()) {
        _toplu_yz_durumu(S.firma, {}, sebep);
        if (!_yz_oto_uyarildi) {
            _yz_oto_uyarildi = true;
            bildir(sebep, seviye(pb::UYARI));
        }
        return TopluYz::baslamadi;
    }
    if (ekransiz_kapi && ekransiz_mi()) return TopluYz::baslamadi;
    return firma_yz_baslat(S.firma, std::nullopt, true) ? TopluYz::basladi : TopluYz::baslamadi;
}

} // namespace arayuz
