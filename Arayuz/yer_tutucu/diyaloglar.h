#pragma once
// The dialogs the main window and its pages open from parts of the program that are not built
// yet, one function each returning the fields the caller reads afterwards. Until a dialog
// exists its function posts "Bu bölüm henüz hazır değil: <label>" to the caller's window and
// returns "not accepted" (`kabul` false). Tests script each one through its hook.
#include "Arayuz/ekstre/diyalog_donem.h"
#include "Arayuz/ekstre/diyalog_ekstre_duzeni.h"
#include "Arayuz/ekstre/diyalog_kural.h"
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Arayuz/ekstre/diyalog_ogrenilen.h"
#include "Arayuz/ekstre/diyalog_velon_ogren.h"
#include "Arayuz/ekstre/diyalog_yevmiye.h"
#include "Arayuz/ekstre/diyalog_yz_oneri.h"
#include "Arayuz/ortak/modal.h"
#include "Arayuz/yer_tutucu/henuz_sayfa.h"
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sifirla.h"
#include "Cekirdek/firma/toplu_ekstre.h"
#include "Cekirdek/hizmet/hata_metni.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <tuple>

namespace arayuz::yer_tutucu::diyaloglar {

struct TemizlikSonucu {
    bool kabul = false;
    std::optional<cekirdek::sifirla::TemizlikSonucu> sonuc;  // none when nothing was cleaned
};
struct TopluEkstreSonucu {
    bool kabul = false;
    std::optional<cekirdek::toplu_ekstre::YuklemeSonucu> yukleme;
    std::pair<int, int> arsivlenen{0, 0};
    bool calistir_istendi = false;
};
struct EkstreDuzeniSonucu {
    bool kabul = false;
    bool kaydedildi = false;
};
struct OneriDiyalogSonucu {
    bool kabul = false;
    bool denetime_gonder = false;
    int eklenen = 0;
    bool kaydedildi = false;
};
// What the AI-suggestion approval window is given: the rows, the groups the AI found no
// account for (count and the sum of their absolute totals), the note, in the company-wide mode
// the account label of each row ("<code> <bank>"), in the automatic mode the reason line, and
// the account choices.
struct YzOneriIstegi {
    QString firma;
    QList<cekirdek::oneri::Oneri> oneriler;
    int bulunamayan = 0;
    double bulunamayan_toplam = 0;
    QString not_metni;
    bool firma_geneli = false;
    QStringList etiketler;  // company-wide mode: one per row
    QString sebep;          // automatic mode only
    QList<QPair<QString, QString>> plan_secenekleri;
    QList<QPair<QString, QString>> sik_hesaplar;
};
struct YzOneriDiyalogSonucu {
    bool kabul = false;
    QList<std::tuple<QString, QString, QString>> kabuller;  // key, account code, account name
    QList<int> kabul_indisleri;
    bool bekleyen_istendi = false;
};
struct YevmiyeDiyalogSonucu {
    bool kabul = false;
    cekirdek::yevmiye::YevmiyeKabul kabul_edilen;
};
struct TopluFirmaSonucu {
    bool kabul = false;
    QStringList eklenen;  // company keys created
};
struct YeniFirmaSonucu {
    bool kabul = false;
    QString ad;  // the created company's key
};
// The quick company switch: the company chosen.
struct HizliFirmaSonucu {
    bool kabul = false;
    QString ad;
};
// The rule editor of one bank account and the learned-matches window of a company: whether
// they wrote anything.
struct KuralSonucu {
    bool kabul = false;
    bool degisti = false;
};
struct OgrenilenSonucu {
    bool kabul = false;
    bool degisti = false;
};
// The period dialog. One account: `kural_yolu`, its label (title) and code; several accounts
// at once: `hesaplar` as (rule file, label), the others left empty.
struct DonemIstegi {
    QString firma;
    QString kural_yolu;
    QString etiket;
    QString hesap_kodu;
    QList<std::pair<QString, QString>> hesaplar;
};
// The month chooser of learning from Velon's journal: the months ("YYYY-MM") and the bank
// account code (empty for every account).
struct VelonOgrenSonucu {
    bool kabul = false;
    QStringList aylar;
    QString hesap;
};
struct DonemSonucu {
    bool kabul = false;
    bool degisti = false;
    QStringList secili;               // months written; empty when every month was ticked
    std::pair<QString, QString> aralik;  // (first day, last day) written; empty texts for none
    bool defter_degisti = false;      // upload-ledger entries were marked
};

// The hooks: empty means "not built yet".
struct Kancalar {
    std::function<TemizlikSonucu(const QString& firma, QWidget* ust)> temizlik;
    std::function<TopluEkstreSonucu(const QString& firma, const QStringList& yollar, QWidget* ust)> toplu_ekstre;
    std::function<EkstreDuzeniSonucu(const QString& yol, QWidget* ust)> ekstre_duzeni;
    std::function<OneriDiyalogSonucu(const cekirdek::oneri::OneriSonucu& sonuc, QWidget* ust)> oneri;
    std::function<YzOneriDiyalogSonucu(const YzOneriIstegi& istek, QWidget* ust)> yz_oneri;
    std::function<YevmiyeDiyalogSonucu(const cekirdek::yevmiye::YevmiyeAnaliz& analiz, QWidget* ust)> yevmiye;
    std::function<TopluFirmaSonucu(QWidget* ust)> toplu_firma;
    std::function<YeniFirmaSonucu(QWidget* ust)> yeni_firma;
    std::function<HizliFirmaSonucu(const QString& firma, QWidget* ust)> hizli_firma;
    std::function<KuralSonucu(const cekirdek::firma::Firma& firma, const cekirdek::firma::BankaHesabi& hesap,
                              QWidget* ust)>
        kural;
    std::function<OgrenilenSonucu(const QString& firma, const QString& kural_yolu, QWidget* ust)> ogrenilen;
    std::function<DonemSonucu(const DonemIstegi& istek, QWidget* ust)> donem;
    std::function<VelonOgrenSonucu(const cekirdek::firma::Firma& firma, QWidget* ust)> velon_ogren;
};

inline Kancalar& kancalar() {
    static Kancalar k;
    return k;
}

namespace detay {
template <class Sonuc, class Fn, class... A>
Sonuc ac(const Fn& fn, const char* etiket, QWidget* ust, A&&... a) {
    if (fn) return fn(std::forward<A>(a)..., ust);
    henuz_hazir_degil(ust, QString::fromUtf8(etiket));
    return Sonuc{};
}
} // namespace detay

// The cleanup, new-company and bulk-company dialogs live with the company screens
// (Arayuz/firma), whose openers ask these three hooks first; without a hook they open the real
// dialogs.
inline TemizlikSonucu temizlik(const QString& firma, QWidget* ust) {
    return detay::ac<TemizlikSonucu>(kancalar().temizlik, "Firma Temizliği", ust, firma);
}
inline TopluEkstreSonucu toplu_ekstre(const QString& firma, const QStringList& yollar, QWidget* ust) {
    return detay::ac<TopluEkstreSonucu>(kancalar().toplu_ekstre, "Toplu Ekstre Yükleme", ust, firma, yollar);
}
// The statement-layout window (Arayuz/ekstre/diyalog_ekstre_duzeni.h) unless a test hook
// answers.
inline EkstreDuzeniSonucu ekstre_duzeni(const QString& yol, QWidget* ust) {
    if (kancalar().ekstre_duzeni) return kancalar().ekstre_duzeni(yol, ust);
    diyalog_ekstre_duzeni::EkstreDuzeniDiyalogu d(yol, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.kaydedildi};
}
// The learn window over the analysis (Arayuz/ekstre/diyalog_oneri.h) unless a test hook
// answers; `eklenen` counts the rules it wrote.
inline OneriDiyalogSonucu oneri(const cekirdek::oneri::OneriSonucu& sonuc, QWidget* ust) {
    if (kancalar().oneri) return kancalar().oneri(sonuc, ust);
    diyalog_oneri::OneriDiyalogu d(sonuc, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.denetime_gonder, int(d.eklenen.size()), d.kaydedildi};
}
// The AI-suggestion approval window (Arayuz/ekstre/diyalog_yz_oneri.h) unless a test hook
// answers.
inline YzOneriDiyalogSonucu yz_oneri(const YzOneriIstegi& istek, QWidget* ust) {
    if (kancalar().yz_oneri) return kancalar().yz_oneri(istek, ust);
    diyalog_yz_oneri::YzOneriDiyalogu d(istek.firma, istek.oneriler, istek.bulunamayan, istek.not_metni, ust,
                                        istek.firma_geneli ? istek.etiketler : QStringList{}, istek.sebep,
                                        istek.bulunamayan_toplam, istek.plan_secenekleri, istek.sik_hesaplar);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.kabuller, d.kabul_indisleri, d.bekleyen_istendi};
}
// The journal-learning approval window (Arayuz/ekstre/diyalog_yevmiye.h) unless a test hook
// answers.
inline YevmiyeDiyalogSonucu yevmiye(const cekirdek::yevmiye::YevmiyeAnaliz& analiz, QWidget* ust) {
    if (kancalar().yevmiye) return kancalar().yevmiye(analiz, ust);
    diyalog_yevmiye::YevmiyeDiyalogu d(analiz, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.kabul};
}
inline TopluFirmaSonucu toplu_firma(QWidget* ust) {
    return detay::ac<TopluFirmaSonucu>(kancalar().toplu_firma, "Toplu Firma Ekleme", ust);
}
inline YeniFirmaSonucu yeni_firma(QWidget* ust) {
    return detay::ac<YeniFirmaSonucu>(kancalar().yeni_firma, "Yeni Firma", ust);
}
// `firma`: the open company's key, empty with none.
inline HizliFirmaSonucu hizli_firma(const QString& firma, QWidget* ust) {
    return detay::ac<HizliFirmaSonucu>(kancalar().hizli_firma, "Hızlı Firma Geçişi", ust, firma);
}
// The rule editor of the account (Arayuz/ekstre/diyalog_kural.h) unless a test hook answers.
inline KuralSonucu kural(const cekirdek::firma::Firma& firma, const cekirdek::firma::BankaHesabi& hesap, QWidget* ust) {
    if (kancalar().kural) return kancalar().kural(firma, hesap, ust);
    diyalog_kural::KuralDiyalogu d(firma, hesap, ust);
    modal::ac(d);
    return {true, d.degisti};
}
// The company's learned-matches window (Arayuz/ekstre/diyalog_ogrenilen.h) unless a test hook
// answers. A company folder that cannot be listed is not opened: its sentence is shown.
inline OgrenilenSonucu ogrenilen(const QString& firma, const QString& kural_yolu, QWidget* ust) {
    if (kancalar().ogrenilen) return kancalar().ogrenilen(firma, kural_yolu, ust);
    std::unique_ptr<diyalog_ogrenilen::OgrenilenDiyalogu> d;
    try {
        d = std::make_unique<diyalog_ogrenilen::OgrenilenDiyalogu>(firma, kural_yolu, ust);
    } catch (...) {
        modal::bildir(ust, QMessageBox::Critical, QStringLiteral("Öğrenilen Kararlar"),
                      cekirdek::hata_metni::kullanici_cumlesi());
        return {};
    }
    modal::ac(*d);
    return {true, d->degisti};
}
// The month chooser of learning from Velon's journal (Arayuz/ekstre/diyalog_velon_ogren.h)
// unless a test hook answers.
inline VelonOgrenSonucu velon_ogren(const cekirdek::firma::Firma& firma, QWidget* ust) {
    if (kancalar().velon_ogren) return kancalar().velon_ogren(firma, ust);
    diyalog_velon_ogren::VelonOgrenDiyalogu d(firma, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, kabul ? d.aylar() : QStringList{}, kabul ? d.hesap() : QString()};
}
// The period window (Arayuz/ekstre/diyalog_donem.h) unless a test hook answers.
inline DonemSonucu donem(const DonemIstegi& istek, QWidget* ust) {
    if (kancalar().donem) return kancalar().donem(istek, ust);
    diyalog_donem::DonemDiyalogu d(istek.firma, istek.kural_yolu, istek.etiket, istek.hesaplar, istek.hesap_kodu, ust);
    const bool kabul = modal::ac(d) == QDialog::Accepted;
    return {kabul, d.degisti, d.secili, d.aralik, d.defter_degisti};
}

} // namespace arayuz::yer_tutucu::diyaloglar
