#pragma once
// Whether the robot's Velon session is usable, without changing anything in Velon: the light
// (`oturum_kontrol`, a look at the open tabs), the liveness poll (`_oturum_yokla`, one fetch of
// Velon's home page inside an application tab, which also keeps an idle session alive), the
// classification of a fetched page, the reason label beside exit codes 0, 3 and 4, the one
// session-dropped exit of every job and the reload of an empty company frame; and the
// commands `--oturum-tazele`, `--oturum-durumu` and `--musteriler`.
#include "Velon_Gonder/surucu.h"
#include "Velon_Gonder/velon_ekrani.h"

#include <QMap>
#include <QPair>
#include <QString>
#include <QStringList>
#include <memory>

namespace velon_robot {

inline constexpr int _YOKLAMA_SN = 25;  // limit of one poll

// Folded phrases of Velon's permission errors.
const QStringList& _YETKI_KALIPLARI();
// The message when no robot window exists (seven lines).
extern const QString _ACMA_MESAJI;

// The light's answer.
struct Oturum {
    QString durum;  // "acik", "pencere_yok" or "giris_yok"
    QString mesaj;
    QString banner;
    QString firma;
    HesapIpuclari kimlik;
    int musteri_sayisi = 0;
    bool acik() const { return durum == QLatin1String("acik"); }
};

// The permission sentence of a page text (its first line holding one of the phrases, blanks
// collapsed, at most 200 characters), or empty text.
QString yetki_hatasi(const QString& metin);
// A fetched page: "dustu" (login or Velon's error page without a permission sentence),
// "acik" (status 200), else "hata".
QString tazeleme_sonucu(int durum_kodu, const QString& adres, const QString& metin);
// The reason label of a poll result or a light state.
QString oturum_sebebi(const QString& sonuc, const QString& adres = {}, const QString& metin = {});

// The light: never raises; the driver is released in every case.
Oturum oturum_kontrol();
// The poll over the application tabs: "acik", "dustu", "cevap_yok", "hata" or "pencere_yok".
// The script limit is back at 30 s afterwards, whatever happened.
QString _oturum_yokla(Surucu& s, double sure_sn = _YOKLAMA_SN);
// Whether the tab shows Velon's login or error page (by its address alone).
bool _oturum_dustu_mu(Surucu& s);
// The session-dropped exit: loads the login page, releases the driver, prints the reason
// line and the stop lines; 4.
int _oturumu_tazele(std::unique_ptr<Surucu>& s, const QString& sebep,
                    const QString& etiket = QStringLiteral("dustu_giris_sayfasi"));
// Reloads an empty company frame of an open session: (box reading, "acik"), or an empty
// reading with the poll's state or "yenilenemedi".
QPair<SirketKutusu, QString> _firma_kutusu_kurtar(Surucu& s, double sure_sn = 25);

// The commands; their results are exit codes.
int oturum_tazele();
int oturum_durumu();
int musterileri_listele(const QString& ara = {});

} // namespace velon_robot
