// The configuration file's own line reader and line parser: plain C++ on the standard library, so that
// it also builds natively for fuzzing.
#include "configfile.h"

// Longer than any line the file needs (a key and a 260-character value): the rest of a longer line is
// dropped, so a damaged file cannot make the reader hold an unbounded line.
static const size_t LineLimit = 8192;

bool ReadConfigLine(FILE *file, std::string &line)
{
  line.clear();
  int c = getc(file);
  if (c == EOF) return false;
  while (c != EOF && c != '\n') {
    if (line.size() < LineLimit) line.push_back((char)c);
    c = getc(file);
  }
  return true;
}

bool ParseConfigLine(std::string &line, CONFIGLINE &parsed)
{
  // Everything from the first control character on (the carriage return among them) is dropped.
  size_t end = 0;
  while (end < line.size() && (unsigned char)line[end] >= 32) end++;
  line.resize(end);
  if (line.empty() || line[0] == ';') return false;

  const char *text = line.c_str();
  size_t key = 0;
  while ((unsigned char)text[key] > 32 && text[key] != '=') key++;
  if (key == 0) return false;

  const char *value = text + key;
  while (*value == ' ') value++;
  while (*value == '=') value++;
  while (*value == ' ') value++;

  parsed.Key = text;
  parsed.KeyLength = key;
  parsed.Value = value;
  return true;
}

int32_t ParseConfigNumber(const char *text)
{
  while (*text == ' ' || (*text >= '\t' && *text <= '\r')) text++;
  bool negative = false;
  if (*text == '+' || *text == '-') negative = *text++ == '-';
  uint32_t value = 0;
  while (*text >= '0' && *text <= '9') value = value * 10u + (uint32_t)(*text++ - '0');
  if (negative) value = 0u - value;
  return (int32_t)value;
}
