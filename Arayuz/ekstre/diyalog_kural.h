#pragma once
// The keyword-rule editor of one bank account (`KuralDiyalogu`): the account's rule file in
// the order the engine tries it (first match wins, so the order is an accounting decision),
// with adding at the end, editing in place, moving one place and deleting with an undo that
// returns the rule to its former place. Every action is written at once through the core's
// rule editing (Cekirdek/firma/kural_duzen.h) and the table is read again from the file; the
// dialog keeps nothing to save when it closes. Its one result is `degisti`.
//
//   diyalog_kural::KuralDiyalogu d(firma, hesap, this);
//   modal::ac(d);
//   if (d.degisti) panel->kural_dosyasi_degisti(hesap.kural_yolu);
#include "Arayuz/ekstre/diyalog_oneri.h"
#include "Cekirdek/firma/firma.h"
#include "Cekirdek/firma/kural_duzen.h"

#include <QDialog>
#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace arayuz::diyalog_kural {

using diyalog_oneri::HesapCifti;
using cekirdek::kural_duzen::Kural;

// The target button's caption while no target is chosen.
inline const QString _HESAP_BOS = QStringLiteral("— hedef hesap seçin (kod ya da adla arayın) —");

// The add strip's keys: the text split at commas, each piece trimmed, empty pieces dropped.
QStringList anahtarlari_ayir(const QString& metin);

class KuralDiyalogu : public QDialog {
    Q_OBJECT
public:
    enum Sutun { SIRA = 0, TIP = 1, ANAHTAR = 2, HEDEF = 3 };
    static inline const QStringList BASLIKLAR{QStringLiteral("#"), QStringLiteral("TİP"),
                                              QStringLiteral("ARANAN METİN"), QStringLiteral("HEDEF HESAP")};

    KuralDiyalogu(const cekirdek::firma::Firma& firma, const cekirdek::firma::BankaHesabi& hesap,
                  QWidget* parent = nullptr);

    // Set by every successful write; the only result.
    bool degisti = false;

    // Re-reads the rule file and lists it.
    void yenile();

    // ---- Inside, open for tests ----
    cekirdek::firma::Firma firma;
    cekirdek::firma::BankaHesabi hesap;
    cekirdek::kural_duzen::Plan plan;       // chart code → name
    QList<HesapCifti> yaprak;               // leaf accounts, in code order
    QList<Kural> kurallar;                  // as last listed
    HesapCifti secili_hesap;                // the add strip's target
    std::optional<cekirdek::kural_duzen::SilinenKural> _silinen;
    // The order number the first press of "Kuralı Düzenle" loaded into the strip; 0 when none.
    // The second press updates this rule, whatever is selected by then.
    int _duzenlenen = 0;

    QTableWidget* tablo;
    QPushButton *dugme_yukari, *dugme_asagi, *dugme_duzenle, *dugme_sil, *dugme_geri;
    QComboBox* tip_kutusu;
    QLineEdit* anahtar;
    QPushButton* dugme_hedef;
    QLineEdit* elle_kod;
    QPushButton* dugme_ekle;
    QLabel* mesaj;
    QPushButton* dugme_kapat;

    void _plani_yukle();
    void _ekle();
    void _duzenle();
    void _sil();
    void _geri_al();
    void _tasi(int yon);
    void _hesap_sec();
    void _hesap_ata(const QString& kod, const QString& ad = {});
    HesapCifti _hedef() const;
    std::optional<Kural> _secili() const;
    void _kurali_sec(int sira);
    void _secim_degisti();

private:
    bool _elle() const;  // the chart could not be read: targets are typed
};

} // namespace arayuz::diyalog_kural
