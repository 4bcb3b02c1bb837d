#pragma once
// A temporary per-user folder and data root for one test: APPDATA, HOME and VELON_VERI_KOKU
// point into a fresh temporary folder (the data root with an empty `Firmalar/`), and every
// variable it touched is restored when the fixture goes away.
//
//   GeciciKok kok;                       // per-user folder: kok.kullanici_dizini()
//   cekirdek::ayarlar::uygula();         // when the code under test reads the applied folders
#include <QByteArray>
#include <QString>
#include <QTemporaryDir>
#include <map>
#include <optional>

class GeciciKok {
public:
    GeciciKok();
    ~GeciciKok();
    GeciciKok(const GeciciKok&) = delete;
    GeciciKok& operator=(const GeciciKok&) = delete;

    bool gecerli() const { return dizin_.isValid(); }
    QString yol(const QString& goreli = {}) const;  // inside the temporary folder
    QString appdata() const;                        // APPDATA
    QString ev() const;                             // HOME
    QString kullanici_dizini() const;               // APPDATA/Kalemto
    QString veri_koku() const;                      // VELON_VERI_KOKU
    QString firmalar_dizini() const;                // veri_koku()/Firmalar

    // Sets (or, with nothing, unsets) one environment variable until the fixture goes away.
    void ortam(const char* ad, const std::optional<QString>& deger);
    // The login name seen by the log's path masking: stands in for the system's name and
    // sets USER, LOGNAME and USERNAME, until the fixture goes away.
    void kullanici_adi(const QString& ad);

private:
    QTemporaryDir dizin_;
    std::map<QByteArray, std::optional<QByteArray>> eski_;
    bool kullanici_adi_kondu_ = false;
};
