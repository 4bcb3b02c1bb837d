#pragma once
// Test hooks of the main window and its pages: one per dialog they open, each returning the
// fields the caller reads afterwards. Every opener asks its hook first and opens the real dialog
// when the hook is empty; tests script the dialogs through these.
#include "Cekirdek/banka/oneri.h"
#include "Cekirdek/banka/yevmiye.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/sifirla.h"
#include "Cekirdek/firma/toplu_ekstre.h"

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>
#include <tuple>
#include <utility>

namespace arayuz::diyaloglar {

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
    QStringList kaydedilen_izler;  // the fingerprints whose decision the window stored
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

// The hooks: empty lets the opener open its dialog.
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

} // namespace arayuz::diyaloglar
