#pragma once
// The approval window of learning from the company's journal (`YevmiyeDiyalogu`): the
// proposals of one journal analysis in up to four tabs — bank memory (fingerprint → account),
// invoice VAT cells, invoice rules and a Z definition — to tick, untick and re-account, and
// the skipped items. It works on copies and writes nothing; the caller runs the learning job
// with `kabul` after an accepted run.
//
//   diyalog_yevmiye::YevmiyeDiyalogu d(analiz, this);
//   if (modal::ac(d) == QDialog::Accepted && !d.kabul.bos()) ogren(analiz.firma, d.kabul);
#include "Cekirdek/banka/yevmiye.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QVBoxLayout;

namespace arayuz::diyalog_yevmiye {

// The Z tab's text of a proposal.
QString z_metni(const cekirdek::yevmiye::ZOneri& z);
// "Atlananlar (%d) — neden öğrenilmedi: …" of the skipped items.
QString atlanan_basligi(const QList<cekirdek::yevmiye::Atlanan>& atlananlar);

class YevmiyeDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Tablo { BANKA = 0, KDV = 1, KURAL = 2 };
    static inline const QString NOT = QStringLiteral(
        "İşaretlediğiniz her şey ilgili TEK kapıdan yazılır: banka eşleşmeleri firmanın hafızasına (kurallardan önce "
        "uygulanır, Hafıza… penceresinden silinebilir), KDV hücreleri KDV Tanımları'na, fatura kuralları Muhasebe "
        "Tanımları'na, Z önerisi Z Tanımları'na. Mevcut tanımlarınız ve kararlarınız hiçbir bölümde EZİLMEZ.");

    YevmiyeDiyalogu(const cekirdek::yevmiye::YevmiyeAnaliz& analiz, QWidget* parent = nullptr);

    // ---- Results ----
    cekirdek::yevmiye::YevmiyeKabul kabul;
    QList<cekirdek::yevmiye::YevmiyeAday> kabuller;

    // ---- Inside, open for tests ----
    cekirdek::yevmiye::YevmiyeAnaliz analiz;  // the window's copy
    std::optional<QList<QPair<QString, QString>>> secenekler;  // fetched at the first change

    QLabel* ozet;
    QTabWidget* sekmeler;
    QTableWidget* tablo_banka = nullptr;
    QTableWidget* tablo_kdv = nullptr;
    QTableWidget* tablo_kural = nullptr;
    QLineEdit* ara = nullptr;
    QLabel* ara_sayac = nullptr;
    QCheckBox* z_kutu = nullptr;
    QPlainTextEdit* z_yazi = nullptr;
    QLabel* atlanan_baslik;
    QPlainTextEdit* atlanan_yazi;
    QLabel* not_satiri;
    QPushButton *dugme_tumu, *dugme_hicbiri, *dugme_kesin, *dugme_degistir, *dugme_vazgec, *dugme_uygula;

    QTableWidget* tablo(Tablo t) const;
    // The table of the shown tab; none on the Z tab.
    QTableWidget* _gorunen_tablo() const;
    bool _z_kabul() const;
    void _sayaci_tazele();
    void _ara(const QString& metin);
    // The account change of rows of one table; the number of rows changed.
    int _hesap_degistir(QTableWidget* t, QList<int> satirlar);
    void _uygula();

private:
    // Building the window, one part a step.
    void _banka_sekmesi_kur();
    void _kdv_sekmesi_kur();
    void _kural_sekmesi_kur();
    void _z_sekmesi_kur();
    void _atlananlar_kur(QVBoxLayout* duzen);
    void _dugmeler_kur(QVBoxLayout* duzen);
    void _tablo_bagla(QTableWidget* t);
    // The buttons' behaviours.
    void _tumunu_sec();
    void _hicbirini_secme();
    void _kesinleri_sec();
    void _secilenlerin_hesabini_degistir();

    bool dolduruluyor_ = true;
};

} // namespace arayuz::diyalog_yevmiye
