// Resource ids of the frame: the program icon, the start-up logo and the display warning.
#ifndef TINTRA_FRAMERES_H
#define TINTRA_FRAMERES_H

#define IDI_PROGRAM 101
#define IDB_LOGO 9003            // start-up logo, 400 x 325, 24 bits
#define IDB_DRIVERPICTURE 1021   // picture of the display warning
#define IDC_DRIVERPICTURE 102
#define IDC_DRIVERTEXT 103
#define IDS_DRAWINGERROR 340

#endif
