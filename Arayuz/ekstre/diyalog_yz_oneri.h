#pragma once
// The approval window of account suggestions for pending movement groups
// (`YzOneriDiyalogu`): AI suggestions, program suggestions (a chart account whose name shares
// words with the descriptions) and groups without a candidate, one row each. Every approved
// row becomes an "içerir" rule of the bank account's rule file; since the audit reads the same
// rule file it cannot check such a rule, so the user decides here. The window writes nothing
// and calls no core operation: it edits copies of the suggestions and returns what was
// accepted; its caller writes the rules through `oneri::uygula`.
//
//   diyalog_yz_oneri::YzOneriDiyalogu d(firma, oneriler, kalan, not_metni, this, {}, {}, 0, secenekler, sik);
//   if (modal::ac(d) == QDialog::Accepted) uygula(kural_yolu, d.kabuller);
#include "Cekirdek/banka/oneri.h"

#include <QDialog>
#include <QList>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <tuple>

class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QVBoxLayout;

namespace arayuz::diyalog_yz_oneri {

using HesapCifti = QPair<QString, QString>;

// (confidence, reason) of "Yapay zekâ önerisi (%s güven): %s"; without "):" the confidence is
// empty and the reason is the whole text.
std::pair<QString, QString> kaynak_coz(const QString& kaynak);
// The options whose code begins with 131, 231, 331 or 431 or whose folded name holds "ORTAK",
// in the options' order.
QList<HesapCifti> ortak_hesaplari(const QList<HesapCifti>& secenekler);

class YzOneriDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Sutun { S_TIK = 0, S_HESAP, S_ANAHTAR, S_ORNEK, S_ADET, S_TOPLAM, S_ONERILEN, S_GUVEN, S_GEREKCE };
    static inline const QStringList BASLIKLAR{
        QString(),           QStringLiteral("HESAP"),          QStringLiteral("ARANAN KELİME"),
        QStringLiteral("ÖRNEK HAREKET"), QStringLiteral("ADET"), QStringLiteral("TOPLAM TUTAR"),
        QStringLiteral("ÖNERİLEN HESAP"), QStringLiteral("GÜVEN"), QStringLiteral("GEREKÇE")};
    static inline const QString ILK_NOT = QStringLiteral(
        "Onaylananlar hesabın kural dosyasına 'içerir' kuralı olarak yazılır — fiş kontrolü bu kuralı doğrulayamaz, "
        "kararı siz veriyorsunuz. Hesabı değiştirmek için satıra çift tıklayın.");

    YzOneriDiyalogu(const QString& firma, const QList<cekirdek::oneri::Oneri>& oneriler, int kalan = 0,
                    const QString& not_metni = {}, QWidget* parent = nullptr, const QStringList& hesaplar = {},
                    const QString& neden = {}, double kalan_tutar = 0, const QList<HesapCifti>& secenekler = {},
                    const QList<HesapCifti>& sik_hesaplar = {});

    // ---- Results ----
    QList<std::tuple<QString, QString, QString>> kabuller;  // (keyword, code, name)
    QList<int> kabul_indisleri;                              // positions in the given list
    bool bekleyen_istendi = false;

    // ---- Inside, open for tests ----
    QString firma;
    QList<cekirdek::oneri::Oneri> satirlar;  // the window's own copies
    QStringList hesaplar;
    int kalan = 0;
    double kalan_tutar = 0;
    QString not_metni, neden;
    QList<HesapCifti> secenekler, sik_hesaplar, ortaklar;
    QSet<int> kullanici_secti;
    QList<QCheckBox*> tikler;

    QLabel* ozet;
    QTableWidget* tablo;
    QLabel* kalan_satiri;
    QPushButton* dugme_bekleyen;
    QLabel* not_satiri;
    QPushButton *dugme_tumu, *dugme_hicbiri, *dugme_degistir, *dugme_ortak, *dugme_gec, *dugme_yaz;

    bool firma_geneli() const { return !hesaplar.isEmpty(); }
    bool yz_mi(int r) const;
    void _karar_hucreleri(int r);
    void _anahtari_isaretle(int r);
    void _anahtar_degisti(int r);
    bool _hesap_ata(const QList<int>& satir_listesi, bool ortak);
    void _dugmeleri_tazele();
    void _kalani_tazele();
    void _sayaci_tazele();
    void _kabul();

private:
    void _serit_kur(QVBoxLayout* duzen);
    void _tablo_kur(QVBoxLayout* duzen);
    void _notlari_kur(QVBoxLayout* duzen);
    void _dugmeler_kur(QVBoxLayout* duzen);
    void _satiri_doldur(int r);
    QList<int> _secili_satirlar() const;
    void _tumunu_sec();
    void _hicbirini_secme();
    void _bekleyenleri_goster();

    bool kendi_ = false;  // cell changes made by the window itself
};

} // namespace arayuz::diyalog_yz_oneri
