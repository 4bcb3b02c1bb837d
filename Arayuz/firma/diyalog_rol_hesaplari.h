#pragma once
// The company's shared role accounts: one account for each role of the general bank rules
// (BSMV, bank fees, credit interest, POS net, …), applied in every bank account of the company
// behind the account's own rules. Suggestions come from the company's rules and the chart's
// names and stay blue until saved; saving goes through the store's one gate, whose reasons
// the dialog only shows.
//
// The status line is a plain function of the counts (`durum_metni`), and the words cell's
// texts are plain functions too; the dialog only draws them.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/rol_hesaplari.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;

namespace arayuz {

namespace diyalog_rol_hesaplari {

// What the status line reads.
struct Durum {
    bool plan_var = false;
    int secili = 0;               // roles with an account
    int oneri = 0;                // of them, suggestions the user has not replaced
    int hesapsiz_kelimeli = 0;    // roles with extra words but no account
    int eski_gecersiz = 0;        // saved mappings the target rule refuses now
};
QString durum_metni(const Durum& d);

// The words cell: the first six general words (" …" after them when there are more), with
// the company's extra words in front.
QString kelime_metni(const QStringList& genel, const QStringList& ek);
QString kelime_ipucu(const QStringList& genel, const QStringList& ek);

} // namespace diyalog_rol_hesaplari

class RolHesaplariDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Sutun { ROL = 0, KELIME, HESAP, KAYNAK };
    using Plan = cekirdek::rol_hesaplari::Plan;
    using Json = altyapi::Json;

    RolHesaplariDiyalogu(const cekirdek::firma::Firma& firma, QWidget* ust = nullptr,
                         const std::optional<Plan>& plan = std::nullopt);

    // Role code -> {kod, ad[, ek_anahtarlar]} for every role with an account, suggestions too.
    Json eslemeler() const;
    // Whether the screen differs from the saved file (codes and extra words, per role).
    bool degisti() const;
    // Saves through the store's gate: accepted on success; the reasons on the status line else.
    bool kaydet();
    void ek_duzenle(const QString& rol_kodu);
    void oneri_doldur();
    void reject() override;

    bool kaydedildi = false;

    // ---- Inside, open for tests ----
    struct Secim {
        QString kod, ad;
        bool oneri = false;
    };
    cekirdek::firma::Firma firma;
    Plan plan;
    bool plan_var = false;
    QList<cekirdek::rol_hesaplari::Secenek> secenekler;
    QList<cekirdek::rol_hesaplari::Rol> roller;
    Json kayit;
    QMap<QString, cekirdek::rol_hesaplari::Oneri> oneriler;
    QMap<QString, Secim> secim;
    QMap<QString, QStringList> ek;
    // What the screen held when the dialog opened (suggestions included).
    Json acilis_eslemeleri;
    int eski_gecersiz = 0;

    QTableWidget* tablo;
    QLabel* durum;
    QPushButton* dugme_oneri;
    QPushButton* dugme_kaydet;
    QPushButton* dugme_vazgec;
    QList<QPushButton*> hesap_dugmeleri;  // one per row, in row order

    void _ata(const QString& rol, const QString& kod, const QString& ad, const QString& kaynak, bool oneri);
    void _hesap_sec(const QString& rol);
    void _durumu_yaz();
    int _satir(const QString& rol) const;
    const cekirdek::rol_hesaplari::Rol* _rol(const QString& kod) const;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void _boyutla();
    void _kelime_hucresi(int satir);
    void _kaynak(int satir, const QString& metin, const char* renk, const QString& ipucu = {});
};

} // namespace arayuz
