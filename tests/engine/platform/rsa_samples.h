/*
 * Holds a public RSA key in XML and a signature that belongs to it, for checking verification
 * against the work of another tool. Both are Base64 broken over several lines, so their readers
 * have to skip line breaks.
 */
#pragma once

#include <string_view>

namespace cinder {

/// A throw-away key, and what `openssl dgst -sha256 -sign` made with it of "signed text".
inline constexpr std::string_view kSampleKeyXml = R"(<RSAKeyValue><Modulus>
udPObWlsUllUO75dTbU7ahu8MJOmIuLkDaknf+U61/OcFIJHN3OSw0wWnGlJVXxFwMnpZU1fGx5UlXyUo9OKohaX
XD9wtimEakgxZelwedHOh7rLDph/kPVybuvBVTk/4IcDsEQDK1238hNlgm5yvdV6HEtEWPVjFnaqR/9ZuGTzm6On
ec754TPxNeMbBqW8HMz2maWX/yN+CxVQWjB4WUmf5Ci4330T27niDwJnHvxrJpF261yr6cMIEDD7UGK6u+UsI7Gh
P+kgIEQROW1Nqk/XD+QPze+lhQO0dLpx5x2eOnOmjaVd1I9vv3uwS2SYXjogfXIQ7D1/6A5+91/EFw==
</Modulus><Exponent>AQAB</Exponent></RSAKeyValue>)";

// It covers the eleven bytes of the text with no line end after them. It fits the key above alone,
// so the two are replaced together.
inline constexpr std::string_view kSampleSignature = R"(
RC0NfO2ObNiY4ThX7X+BwGUknzRMF0Zf3hcGmBrJ0LmNlWBcgT0inSVBIgSG+ACbKaliKIN9avqSclWzfaLXI1pG
4rhxwYD6B8qxnMgGNYvhZCwNqRsSLJ3zC8OHiJs8ckoTGsrEVcqajk31o2HZW4iPUtDS4ohuV7q1nXbPrLfh0LGR
rpgArRw+/O4LECfW72KWEDBgsd1IK/66+o2cdDz7D7yC09tROfccVYYoIzrJ0oQqc7McEQhoo5dhOEHlIJMsTt37
YqvQ8DquOwc/iIQWzfPNTOwCJRr/JUfvdp966Mn+5IUBJ9y6vm3e8LwyZEUZ7n+84cWu004lokwJiQ==
)";

}  // namespace cinder
