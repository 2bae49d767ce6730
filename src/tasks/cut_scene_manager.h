#pragma once
// The opening cut scene of every level: the site shot, then the businessman's line and the
// driver's answer typed letter by letter, each with its picture, camera and talking animation.
// At the end, or on a skip, it hands over to play: the level is prepared and the controls come on.
// Each speaker's shot lasts until the line is typed out; a tap hurries the typing.
#include <array>
#include <string>
#include <vector>

#include "platform/anim/animator.h"
#include "platform/behaviour.h"
#include "platform/reflection.h"
#include "platform/ui/text.h"

namespace gw {

class CutSceneManager : public Behaviour {
 public:
  static void Describe(Reflection<CutSceneManager>& r);
  static CutSceneManager* instance;

  // Seconds of each level's opening shot, index level - 1.
  static constexpr std::array<float, 20> levelsCutSceneStartTime{3, 8.2f, 4, 5, 10, 6, 6, 8, 5,  7,
                                                                 8.2f, 4, 4, 6, 6, 10, 7, 5, 5.5f, 5};

  std::vector<Ref<GameObject>> levelsCutScene;  // index level - 1
  Ref<GameObject> blinkImg;
  Ref<GameObject> bottomTxtBar;
  Ref<GameObject> driverImg, buissnessManImg, buissnessMan2Img;
  Ref<Text> buissnessManTxt, driverTxt;
  std::vector<std::string> objectiveStrBuissnessMan;  // index level - 1
  std::vector<std::string> objectiveStrDriver;        // index level - 1
  std::string storeStrBM, storeStrDriver;
  int talkingCount = 0;  // 1 once the driver's line has started
  int levelNumber = 0;   // level - 1

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  Routine ControlsOnOffFunc();
  // `turn` and `talkCount` are carried along but decide nothing: `talkingCount` tells the lines apart.
  Routine ChattingTxt(Ref<Text> txtChat, std::string storeStr, Ref<Animator> objectAnim, std::string animStr,
                      Ref<GameObject> cameraNo, bool turn, int talkCount, Ref<GameObject> imgOf);
  // Ends the cut scene and starts play; runs once per level however often it is asked.
  void ControlsActive();
  void SkipButtonActive();
  // True once the cut scene has given way to play.
  bool HandedOver() const { return handedOver; }

  // A tap on the view, Space or Enter: the first finishes the line being typed at once, the next
  // goes on to the following line (a line typed out by itself moves on after half a second).
  void Hurry();
  // Seconds a hurried line stays up for reading when no second tap comes.
  static constexpr float kHurriedLineHold = 3.0f;

 private:
  bool handedOver = false;
  bool typing_ = false;   // a line is being typed
  bool hurry_ = false;    // ... and is to be finished at once
  bool reading_ = false;  // a hurried line is up, waiting for the next tap
  bool next_ = false;
};

}  // namespace gw
