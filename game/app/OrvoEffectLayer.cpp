#include "game/app/OrvoEffectLayer.h"

#include <cstdlib>
#include <new>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/FadeTo.h"
#include "engine/actions/RemoveSelf.h"
#include "engine/actions/RepeatForever.h"
#include "engine/actions/RotateTo.h"
#include "engine/actions/ScaleTo.h"
#include "engine/actions/Sequence.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Director.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Sprite.h"
#include "game/framework/OrvoProcessState.h"
#include "game/framework/OrvoScreenManager.h"
#include "game/framework/OrvoStage.h"

namespace {
OrvoEffectLayer* gEffectLayer = nullptr;

// "particle/xiaoxing.plist" -> "xiaoxing": the name of an effect made from a file.
std::string stem(const std::string& file) {
    size_t slash = file.find_last_of('/');
    std::string base = slash == std::string::npos ? file : file.substr(slash + 1);
    return base.substr(0, base.find_last_of('.'));
}
}  // namespace

OrvoEffectLayer* OrvoEffectLayer::getInstance() {
    [[maybe_unused]] static const bool registered =
        OrvoProcessState::add("OrvoEffectLayer", &OrvoEffectLayer::destroyInstance);
    if (!gEffectLayer) {
        auto* layer = new (std::nothrow) OrvoEffectLayer();
        if (layer && layer->init()) {
            layer->setName("OrvoEffectLayer");
            gEffectLayer = layer;  // the singleton keeps its own reference
            OrvoStage::setEffectLayer(
                layer,
                [](const char* file, sprout::Node* at) {
                    if (gEffectLayer) gEffectLayer->addParticle(file, at);
                },
                [] {
                    if (gEffectLayer) gEffectLayer->addScreenStar();
                });
        } else {
            delete layer;
        }
    }
    return gEffectLayer;
}

void OrvoEffectLayer::destroyInstance() {
    if (!gEffectLayer) return;
    OrvoEffectLayer* layer = gEffectLayer;
    gEffectLayer = nullptr;
    OrvoStage::setEffectLayer(nullptr, nullptr, nullptr);
    layer->removeFromParent();
    layer->release();
}

void OrvoEffectLayer::onEnter() {
    touchListener_ = sprout::EventListenerTouchOneByOne::create();
    touchListener_->setSwallowTouches(true);
    touchListener_->onTouchBegan = [this](sprout::Touch* t, sprout::Event* e) {
        // Returning true claims the touch, and swallowing then keeps it from later listeners;
        // false lets it pass on untouched.
        return onTouchBegan(t, e);
    };
    touchListener_->onTouchMoved = [](sprout::Touch*, sprout::Event*) {};
    touchListener_->onTouchEnded = [](sprout::Touch*, sprout::Event*) {};
    touchListener_->onTouchCancelled = [](sprout::Touch*, sprout::Event*) {};
    sprout::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_, kTouchPriority);
    sprout::Layer::onEnter();
}

void OrvoEffectLayer::onExit() {
    if (touchListener_) {
        sprout::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        touchListener_ = nullptr;
    }
    sprout::Layer::onExit();
}

bool OrvoEffectLayer::onTouchBegan(sprout::Touch* touch, sprout::Event* event) {
    // A second finger must not act while an item is being dragged.
    return getChildByName("drop_view") != nullptr;
}

void OrvoEffectLayer::addParticle(const char* file, const sprout::Vec2& position) {
    sprout::ParticleSystem* particle = sprout::ParticleSystem::create(file ? file : "");
    if (!particle) return;
    particle->setPosition(position);
    particle->setName(stem(file ? file : ""));
    particle->setScale(OrvoScreenManager::getInstance()->getScreenSmallScale(kScreenDesign));
    addChild(particle);
}

void OrvoEffectLayer::addParticle(const char* file, sprout::Node* node) {
    // A node's position is in its parent's space, so the parent converts it to world space;
    // without a parent it is used as it stands.
    if (!node) return;
    sprout::Node* parent = node->getParent();
    addParticle(file,
                parent ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition());
}

void OrvoEffectLayer::addScreenStar() {
    sprout::Node* stars = sprout::Node::create();
    stars->setName("stars");
    addChild(stars);
    stars->runAction(sprout::RepeatForever::create(sprout::Sequence::create(
        sprout::CallFunc::create([this] { addOneStar(); }), sprout::DelayTime::create(0.1f))));
}

void OrvoEffectLayer::addOneStar() {
    sprout::Sprite* star = sprout::Sprite::create("xingxing.png");
    if (!star) return;
    star->setName("xingxing");
    addChild(star);
    star->setScale(0.f);
    sprout::Size win = sprout::Director::getInstance()->getWinSize();
    int w = static_cast<int>(win.width);
    int h = static_cast<int>(win.height);
    int r1 = rand();
    int r2 = rand();
    star->setPosition(static_cast<float>(w > 0 ? r1 % w : 0),
                      static_cast<float>(h > 0 ? r2 % h : 0));
    int r3 = rand();
    float big = OrvoScreenManager::getInstance()->getScreenBigScale(kScreenDesign);
    star->runAction(sprout::Sequence::create(
        sprout::ScaleTo::create(0.3f, big * (static_cast<float>(r3 % 10) / 10.f)),
        sprout::RotateTo::create(0.5f, 20.f), sprout::FadeTo::create(0.3f, 0),
        sprout::RemoveSelf::create()));
}
