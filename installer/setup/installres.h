// Resource and control ids of the installer, shared by its resource script and its code.
#pragma once

#define IDI_INSTALLER 100

// Texts and data.
#define IDR_LICENCE 4001        // the end-user licence agreement, plain text with CR LF line ends
#define IDR_PAYLOAD 5001        // the product archive
#define IDR_PAYLOADCHECK 5002   // the archive's length and CRC-32, two 32-bit numbers

// Bitmaps.
#define IDB_PICTURE 4004        // the wizard's picture on the left
#define IDB_FOLDER 6030         // a folder in the folder browser
#define IDB_FOLDEROPEN 6031     // the selected folder

// Dialog templates.
#define IDD_WIZARD 6001
#define IDD_BROWSEFOLDER 6002
#define IDD_NEWFOLDERNAME 6003
#define IDD_PAGEWELCOME 7000
#define IDD_PAGENOTES 7004
#define IDD_PAGEFOLDER 7007
#define IDD_PAGEAGREEMENT 7008
#define IDD_PAGEOPTIONS 7011
#define IDD_PAGEREADY 7012
#define IDD_PAGEINSTALLING 7013
#define IDD_PAGEUNPACKED 7014
#define IDD_PAGEUPDATER 7017
#define IDD_PAGEUPDATELIST 7018
#define IDD_PAGEFINISHED 7019

// The wizard's frame controls (ids below 100: never shown or hidden with a page).
#define IDC_SEPARATOR 20
#define IDC_NEXT 21
#define IDC_PREVIOUS 22
#define IDC_QUIT 23
#define IDC_PICTURE 24

// The wizard's page controls.
#define IDC_WELCOMETEXT 100
#define IDC_FOLDERLABEL 101
#define IDC_FOLDERPATH 102
#define IDC_BROWSE 103
#define IDC_FOLDERADVICE 104
#define IDC_AGREEMENTTITLE 105
#define IDC_AGREEMENT 106
#define IDC_AGREED 107
#define IDC_WHATSNEW 120
#define IDC_STARTMENU 121
#define IDC_DESKTOP 122
#define IDC_OPTIONSTEXT 124
#define IDC_NOTESTEXT 125
#define IDC_READYTEXT 128
#define IDC_READYPATH 129
#define IDC_READYCLICK 131
#define IDC_INSTALLINGTEXT 132
#define IDC_PROGRESS 133
#define IDC_UNPACKEDTEXT 134
#define IDC_FINISHEDTEXT 135
#define IDC_UPDATERTEXT 138
#define IDC_INSTALLUPDATER 139
#define IDC_UPDATELISTTEXT 140
#define IDC_SUBSCRIBE 141
#define IDC_DONTASK 142

// The folder browser and the new folder name dialog.
#define IDC_FOLDERTREE 11
#define IDC_NEWFOLDER 18
#define IDC_PARENTFOLDER 101
#define IDC_FOLDERNAME 102
