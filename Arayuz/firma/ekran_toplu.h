#pragma once
// The batch-run result page of one company: the transfers found between the company's own
// banks, per pair of banks and per detection with its evidence, and one row per bank account
// with its counts, its voucher and its audit.
//
// The page knows no engine: removing and confirming a detection go through the batch-run
// service, which writes the detection file; producing, the AI suggestion and opening an
// account are requests to the main window.
#include "Arayuz/ortak/bicim.h"
#include "Cekirdek/banka/toplu_akis.h"
#include "Cekirdek/firma/firma_ciktilar.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QWidget>
#include <optional>

class QLabel;
class QPushButton;
class QTableWidget;
class QTreeWidget;
class QTreeWidgetItem;

namespace arayuz {

// ---- What needs no widget ----

// The title: "%s — Toplu Koşu", with " (analiz — dosya yazılmadı)" for an analysis run.
QString toplu_basligi(const cekirdek::toplu_akis::TopluSonuc& S);
// The to-define line and the left-out accounts warning (empty when none left out).
QString tanimlanacak_metni(const cekirdek::toplu_akis::TopluSonuc& S);
QString girmeyen_metni(const cekirdek::toplu_akis::TopluSonuc& S);
// The production question's lines, one per account in table order: the voucher file the run
// overwrites (the one of this run, else the newest bank output of the account), or
// "%s (%s) — yeni dosya".
QStringList uretim_satirlari(const cekirdek::toplu_akis::TopluSonuc& S, const QList<cekirdek::firma::Cikti>& ciktilar);

class EkranToplu : public QWidget {
    Q_OBJECT
public:
    enum Sutun { BANKA = 0, KOD, DONEM, HAREKET, BEKLEYEN, VIRMAN, ATLANAN, URETIM, DENETIM, SUTUN_SAYISI };

    explicit EkranToplu(QWidget* ust = nullptr);

    // ---- Widgets the main window and the tests reach ----
    QPushButton* dugme_geri;
    QLabel* baslik;
    QPushButton* dugme_uret;
    QPushButton* dugme_yz;
    QPushButton* dugme_rapor;
    QLabel* ozet;
    QLabel* yz_notu;
    QLabel* kural_notu;
    QLabel* virman_ozeti;
    QTreeWidget* agac;
    QPushButton* dugme_kaldir;
    QPushButton* dugme_isaretle;
    QTableWidget* tablo;
    QLabel* tanimlanacak;
    QLabel* girmeyen;

    // The result shown; nothing before the first. Removing and confirming change it in place.
    std::optional<cekirdek::toplu_akis::TopluSonuc> sonuc;
    // The AI button's state: mode ("suruyor", "sakli" or empty), saved count, reason.
    QString yz_kip, yz_sebep;
    int yz_sayi = 0;

    void goster(const cekirdek::toplu_akis::TopluSonuc& S);
    void yz_durumu(const QString& kip, int sayi = 0, const QString& sebep = {});
    void kural_yazildi();

    // The button actions, reachable for the tests.
    void tespiti_kaldir();
    void virman_isaretle();
    void tumunu_uret();
    void raporu_ac();
    void yz_bas();
    // The detection of the selected tree row, when it carries one.
    std::optional<cekirdek::toplu_akis::TespitSatiri> secili_tespit() const;

Q_SIGNALS:
    void geri_istendi();
    void hesap_acildi(const QString& firma, const QString& kod);
    void uret_istendi(const QString& firma);
    void bilgi(const QString& metin);
    void yz_istendi(const QString& firma);
    void yz_yeniden_istendi(const QString& firma);
    void degisti();

private:
    void _dugmeleri_tazele();
    // The display of the record without touching the AI button and the rule note.
    void _ciz();
};

} // namespace arayuz
