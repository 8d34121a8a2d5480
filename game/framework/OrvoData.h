#pragma once

#include <cstdint>
#include <string>
#include <vector>

// What the screens share during one run: the player's choices in the care and clothes scenes,
// the state of the banner advertisement and the installed sibling apps. Nothing here is
// persisted; a restart begins again from the initial values.
class OrvoData {
  public:
    static OrvoData* getInstance();
    // Tests and the harness only: forgets the singleton, so the next getInstance() starts again
    // from the initial values (a simulated restart).
    static void destroyInstance();

    // Splits `text` at every exact occurrence of `separator`. Empty pieces between two adjacent
    // separators are kept; the rest after the last separator only when it is not empty, so a
    // trailing separator adds nothing and an empty text gives an empty list. An empty separator
    // gives the whole text as one piece (or nothing for an empty text).
    static std::vector<std::string> getStringVector(std::string text, std::string separator);

    virtual ~OrvoData() = default;

    virtual bool getBannerSuccess() { return BannerSuccess_; }
    virtual void setBannerSuccess(bool value) { BannerSuccess_ = value; }
    virtual bool getFirstHome() { return FirstHome_; }
    virtual void setFirstHome(bool value) { FirstHome_ = value; }
    virtual int32_t getYuPao() { return YuPao_; }
    virtual void setYuPao(int32_t value) { YuPao_ = value; }
    virtual int32_t getYuPaoNan() { return YuPaoNan_; }
    virtual void setYuPaoNan(int32_t value) { YuPaoNan_ = value; }
    virtual int32_t getKouZi() { return KouZi_; }
    virtual void setKouZi(int32_t value) { KouZi_ = value; }
    virtual int32_t getBaoShi() { return BaoShi_; }
    virtual void setBaoShi(int32_t value) { BaoShi_ = value; }
    virtual int32_t getTieTu() { return TieTu_; }
    virtual void setTieTu(int32_t value) { TieTu_ = value; }
    virtual int32_t getDressTouFa() { return DressTouFa_; }
    virtual void setDressTouFa(int32_t value) { DressTouFa_ = value; }
    virtual int32_t getDressLianYiQun() { return DressLianYiQun_; }
    virtual void setDressLianYiQun(int32_t value) { DressLianYiQun_ = value; }
    virtual int32_t getDressXieZi() { return DressXieZi_; }
    virtual void setDressXieZi(int32_t value) { DressXieZi_ = value; }
    virtual int32_t getDressWanJu() { return DressWanJu_; }
    virtual void setDressWanJu(int32_t value) { DressWanJu_ = value; }
    virtual int32_t getDressShouChi() { return DressShouChi_; }
    virtual void setDressShouChi(int32_t value) { DressShouChi_ = value; }
    virtual int32_t getDressTouFaNan() { return DressTouFaNan_; }
    virtual void setDressTouFaNan(int32_t value) { DressTouFaNan_ = value; }
    virtual int32_t getDressLianYiQunNan() { return DressLianYiQunNan_; }
    virtual void setDressLianYiQunNan(int32_t value) { DressLianYiQunNan_ = value; }
    virtual int32_t getDressXieZiNan() { return DressXieZiNan_; }
    virtual void setDressXieZiNan(int32_t value) { DressXieZiNan_ = value; }
    virtual int32_t getDressShouChiNan() { return DressShouChiNan_; }
    virtual void setDressShouChiNan(int32_t value) { DressShouChiNan_ = value; }
    virtual bool getBannerVisible() { return BannerVisible_; }
    virtual void setBannerVisible(bool value) { BannerVisible_ = value; }
    virtual bool getBannerClose() { return BannerClose_; }
    virtual void setBannerClose(bool value) { BannerClose_ = value; }
    // A copy of the installed-app list; setAppList replaces the whole list.
    virtual std::vector<std::string> getAppList() { return AppList_; }
    virtual void setAppList(std::vector<std::string> list) { AppList_ = std::move(list); }

  protected:
    OrvoData() = default;

  private:
    bool BannerSuccess_ = false;
    bool FirstHome_ = false;
    int32_t YuPao_ = 1;
    int32_t YuPaoNan_ = 1;
    // The clothes-making scene sets these three before it reads them.
    int32_t KouZi_ = 1;
    int32_t BaoShi_ = 1;
    int32_t TieTu_ = 1;
    int32_t DressTouFa_ = 1;
    int32_t DressLianYiQun_ = 0;
    int32_t DressXieZi_ = 1;
    int32_t DressWanJu_ = 0;
    int32_t DressShouChi_ = 0;
    int32_t DressTouFaNan_ = 1;
    int32_t DressLianYiQunNan_ = 0;
    int32_t DressXieZiNan_ = 1;
    int32_t DressShouChiNan_ = 0;
    bool BannerVisible_ = false;
    bool BannerClose_ = false;
    std::vector<std::string> AppList_;
};
