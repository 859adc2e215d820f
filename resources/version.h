/* The paint program's version: read by the resource script's version block and by the code (the About box and
   the identification text of the configuration file). */
#ifndef TINTRA_VERSION_H
#define TINTRA_VERSION_H

#define TINTRA_VERSION_MAJOR 2
#define TINTRA_VERSION_MINOR 0
#define TINTRA_VERSION_LETTER 'a'
#define TINTRA_VERSION_PATCH 28
/* The same as text, for the version block: "major.minor letter". */
#define TINTRA_VERSION_TEXT "2.0a"

#endif
