// Stands in for a web browser in the wizard's tests: appends its command line to the file named by
// QORBTEST_BROWSER_LOG, and ends.
#include <windows.h>
#include <stdio.h>

int main()
{
  char log[MAX_PATH];
  DWORD n = GetEnvironmentVariableA("QORBTEST_BROWSER_LOG", log, sizeof log);
  if (n == 0 || n >= sizeof log) return 1;
  FILE *f = fopen(log, "ab");
  if (!f) return 1;
  fprintf(f, "%s\n", GetCommandLineA());
  fclose(f);
  return 0;
}
