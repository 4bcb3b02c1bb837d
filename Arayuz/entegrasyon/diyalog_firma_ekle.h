#pragma once
// "Firma Ekle / Düzenle": puts client companies on the integration board and chooses the
// Velon integration sources each one uses; takes companies off the board, shows hidden
// companies again and asks for Velon's customer list. It writes no file: every change goes to
// the page through its signals, and it reads the page's current pool and hidden set through the
// readers it was given.
#include "Altyapi/json_yazici.h"
#include "Cekirdek/entegrasyon/entegrasyon.h"

#include <QDialog>
#include <QList>
#include <QSet>
#include <QStringList>
#include <functional>
#include <map>

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QVBoxLayout;

namespace arayuz::entegrasyon {

using HavuzOkuyucu = std::function<altyapi::Json()>;
using GizliOkuyucu = std::function<QSet<QString>()>;

// The list text of a company: "✔ " for an added one (four blanks otherwise), the name, then
// "  · Programda ekli" and "  · gizli" when they apply.
QString firma_ekle_metni(const cekirdek::entegrasyon::Firma& f, bool eklendi, const QString& programda, bool gizli);
// Its tooltip: tax number and short name, the marked sources, the company-store folder.
QString firma_ekle_ipucu(const cekirdek::entegrasyon::Firma& f, const QStringList& kodlar, const QString& programda);

class FirmaEkleDiyalogu : public QDialog {
    Q_OBJECT
public:
    FirmaEkleDiyalogu(const QList<cekirdek::entegrasyon::Firma>& firmalar, HavuzOkuyucu havuz, const QStringList& secili,
                      QWidget* ust = nullptr, GizliOkuyucu gizliler = {},
                      const cekirdek::entegrasyon::ProgramFirmalari& programdaki = {});
    FirmaEkleDiyalogu(const QList<cekirdek::entegrasyon::Firma>& firmalar, const altyapi::Json& havuz, const QStringList& secili,
                      QWidget* ust = nullptr, const QSet<QString>& gizliler = {},
                      const cekirdek::entegrasyon::ProgramFirmalari& programdaki = {});

    void velon_durumu(const QString& metin, bool suruyor = false);
    QStringList secili() const;
    QStringList secili_kodlar() const;
    void kodlari_isaretle(const QStringList& kodlar);
    bool gizli_mi(const QString& sirket_id) const;
    QString programda(const cekirdek::entegrasyon::Firma& f) const;
    void _listele();
    void _secim_degisti();
    void _dugmeleri_tazele();

    QList<cekirdek::entegrasyon::Firma> firmalar;
    cekirdek::entegrasyon::ProgramFirmalari programdaki;

    QLineEdit* arama;
    QPushButton* dugme_velon;
    QCheckBox* yalniz_ekli;
    QCheckBox* gizlenenler;
    QPushButton* dugme_gorunenler;
    QPushButton* dugme_secim_temizle;
    QLabel* not_etiketi;
    QListWidget* liste;
    std::map<QString, QCheckBox*> kutular;  // by source code
    QPushButton* dugme_hepsi;
    QPushButton* dugme_temizle;
    QLabel* secim_notu;
    QPushButton* dugme_kaldir;
    QPushButton* dugme_goster;
    QPushButton* dugme_uygula;
    QPushButton* dugme_kapat;

Q_SIGNALS:
    void uygula_istendi(const QStringList& sirket_idler, const QStringList& kodlar);
    void goster_istendi(const QStringList& sirket_idler);
    void velon_listesi_istendi();

private:
    QVBoxLayout* _firma_listesi_kur();
    QVBoxLayout* _kaynaklar_kur();
    void _baglantilari_kur();
    void _uygula();
    void _kaldir();
    void _goster();
    altyapi::Json havuz() const;
    QSet<QString> gizli_kume() const;
    const cekirdek::entegrasyon::Firma* firma(const QString& sid) const;
    HavuzOkuyucu havuz_;
    GizliOkuyucu gizliler_;
};

} // namespace arayuz::entegrasyon
