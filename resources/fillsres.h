// Resource ids of the fill-style and shadow dialogs: gradient, texture (with its colour curves), texture
// and group names, soft shadows and matrix tiles. Numeric fields pair edit box N with up-down N + 10000 and
// label N + 11000.
#ifndef TINTRA_FILLSRES_H
#define TINTRA_FILLSRES_H

// "GradientBox".
#define IDC_GRADIENTTYPE 101 // + type 0 to 3: the four samples
#define IDC_GRADIENTPREVIEW 105
#define IDC_GRADIENTSTART 106
#define IDC_GRADIENTEND 107
#define IDC_GRADIENTANGLE 109
#define IDC_GRADIENTCENTERX 111
#define IDC_GRADIENTCENTERY 113
#define IDC_GRADIENTXLABEL 115
#define IDC_GRADIENTYLABEL 116

// "TextureBox"; the texture field controls 501 to 532 are named in fills/fillstyles.h's rows.
#define IDC_TEXTUREPREVIEW 101
#define IDC_TEXTUREITEMS 102
#define IDC_TEXTUREGROUPS 103
#define IDC_TEXTUREADD 104
#define IDC_TEXTUREREMOVE 105
#define IDC_TEXTURETYPE 106
#define IDC_TEXTUREREDRAW 107
#define IDC_TEXTUREFIELD 500      // the texture field controls lie above this and below 1000
#define IDC_TEXTURELABEL 11000    // + a field's id: its label
#define IDC_TEXTUREBACK 501
#define IDC_TEXTUREFORE 502       // + layer 0 to 4
#define IDC_TEXTUREPOWER 507      // + layer
#define IDC_TEXTURESEED 512       // + layer
#define IDC_TEXTUREMATRIX 517
#define IDC_TEXTUREDENSITY 518    // + layer
#define IDC_TEXTURECRATERS 523
#define IDC_TEXTUREDEPTH 524
#define IDC_TEXTURECURVE 525      // + channel 0 red, 1 green, 2 blue
#define IDC_TEXTUREBUBBLESIZE 529
#define IDC_TEXTUREBUBBLES 528
#define IDC_TEXTUREBUBBLEPOWER 530
#define IDC_TEXTUREBUBBLESHAPE 531
#define IDC_TEXTUREPERTURBATION 532

// "EditTextureNameBox".
#define IDC_TEXTURENAME 101

// "ShadowBox".
#define IDC_SHADOWDIRECTION 100   // + direction 0 to 7
#define IDC_SHADOWPAINT 109       // + type 0 paint, 1 fill, 2 custom colour
#define IDC_SHADOWCOLOUR 112
#define IDC_SHADOWPREVIEW 113
#define IDC_SHADOWOPACITY 114
#define IDC_SHADOWOPACITYTEXT 115
#define IDC_SHADOWSOFT 116
#define IDC_SHADOWOFFSET 117
#define IDC_SHADOWSOFTTEXT 118

// "MatrixBox" and its list's context menu.
#define IDC_MATRIXPREVIEW 101
#define IDC_MATRIXTILES 102
#define IDC_MATRIXADD 103
#define IDC_MATRIXREMOVE 104
#define IDC_MATRIXSIZE 105
#define IDC_MATRIXEXPORT 106
#define IDC_MATRIXEDIT 107
#define IDC_MATRIXGROUPS 108

#endif
