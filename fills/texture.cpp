// Factory settings of the procedural texture fill.
#include "fillstyles.h"

void CreateDefaultTexture(TEXTURE *t)
{
  t->CloudColouring = 1;
  t->Reserved2 = 0;
  t->Hour = 12.0f;
  t->Inclination = 60.0f;
  t->PolarLevel = 2.0f;
  t->PolarFactor = 3.1f;
  t->StarDensity = 100.0f;
  t->StarColour = 650.0f;
  t->MatrixSize = 64;
  t->ForeColour1 = RGB(255, 255, 255);
  t->ForeColour2 = RGB(224, 224, 255);
  t->ForeColour3 = RGB(160, 160, 255);
  t->ForeColour4 = RGB(128, 128, 255);
  t->ForeColour5 = RGB(96, 96, 255);
  t->BackColour = RGB(0, 0, 255);
  t->Power1 = t->Power2 = t->Power3 = t->Power4 = t->Power5 = 0.75f;
  t->SeedValue1 = 10000;
  t->SeedValue2 = 10001;
  t->SeedValue3 = 10002;
  t->SeedValue4 = 10003;
  t->SeedValue5 = 10004;
  t->Dimension1 = t->Dimension2 = t->Dimension3 = t->Dimension4 = t->Dimension5 = 2.15f;
  t->CreaterCount = 5000;
  t->CreaterDepth = 1.5f;
  t->ColorRed0 = t->ColorGreen0 = t->ColorBlue0 = 0.0f;
  t->ColorRed1 = t->ColorGreen1 = t->ColorBlue1 = 0.33f;
  t->ColorRed2 = t->ColorGreen2 = t->ColorBlue2 = 0.67f;
  t->ColorRed3 = t->ColorGreen3 = t->ColorBlue3 = 1.0f;
  t->BubbleCount = 64;
  t->BubbleSize = 4;
  t->BubblePower = 0.25f;
  t->PerturbationPower = 1.0f;
  t->BubbleShape = 0;
}
