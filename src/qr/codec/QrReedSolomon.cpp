/*
 * Computes check codewords by polynomial division and repairs damaged blocks in place. Correction
 * is a fixed chain: syndromes feed Berlekamp-Massey, the roots of its locator give the error
 * positions, and Forney's formula gives the value to XOR in at each. Blocks hold the highest power
 * first while the internal polynomials hold the lowest first, hence the n - 1 - p conversions.
 */
#include "QrReedSolomon.h"

#include "QrGalois.h"

namespace jz {

namespace {

// Lowest degree first.
using Poly = std::vector<uint8_t>;

// Horner's rule from the highest coefficient down, with XOR as the field's addition.
uint8_t evaluate_low_first(const QrGalois& gf, const Poly& poly, uint8_t x) {
    uint8_t sum = 0;
    for (size_t i = poly.size(); i-- > 0;) sum = uint8_t(gf.mul(sum, x) ^ poly[i]);
    return sum;
}

// S_j = block(alpha^j), the first codeword being the highest power; true when all are zero.
// Summed codeword by codeword in the log domain, which needs no multiplications.
bool syndromes(const QrGalois& gf, const std::vector<uint8_t>& block, int ec_count, Poly& out) {
    out.assign(size_t(ec_count), 0);
    const int n = int(block.size());
    for (int k = 0; k < n; ++k) {
        // Zero has no logarithm and adds nothing to the sums.
        if (block[size_t(k)] == 0) continue;
        const int power = n - 1 - k;
        int index = gf.log(block[size_t(k)]);
        for (int j = 0; j < ec_count; ++j) {
            out[size_t(j)] ^= gf.exp(index);
            index += power;
            // Exponents repeat after 255. A block of at most 255 codewords keeps `power` at 254 or
            // less, so one subtraction is enough: 250 + 10 = 260 becomes 5.
            if (index >= 255) index -= 255;
        }
    }
    for (uint8_t s : out)
        if (s != 0) return false;
    return true;
}

}  // namespace

std::vector<uint8_t> QrReedSolomon::check_codewords(const std::vector<uint8_t>& data, int ec_count) {
    const QrGalois& gf = QrGalois::field();
    // Generator, highest power first without its leading 1: product of (x - alpha^i).
    std::vector<uint8_t> gen(size_t(ec_count), 0);
    // Starts from the constant polynomial 1. For ec_count 2 the array goes from 0 1 to 1 1 to 3 2,
    // which is x^2 + 3x + 2 with its leading 1 shifted out.
    if (ec_count > 0) gen[size_t(ec_count) - 1] = 1;
    uint8_t root = 1;
    for (int i = 0; i < ec_count; ++i) {
        // j must run upwards, because gen[j + 1] has to hold the value from before this pass.
        for (size_t j = 0; j < gen.size(); ++j) {
            gen[j] = gf.mul(gen[j], root);
            if (j + 1 < gen.size()) gen[j] ^= gen[j + 1];
        }
        root = gf.mul(root, 2);
    }
    std::vector<uint8_t> rem(size_t(ec_count), 0);
    for (uint8_t b : data) {
        // One step of long division: the leading remainder term plus the new codeword says how
        // many times the generator is subtracted.
        uint8_t factor = uint8_t(b ^ (rem.empty() ? 0 : rem[0]));
        if (!rem.empty()) {
            rem.erase(rem.begin());
            rem.push_back(0);
        }
        for (size_t j = 0; j < rem.size(); ++j) rem[j] ^= gf.mul(gen[j], factor);
    }
    return rem;
}

bool QrReedSolomon::correct(std::vector<uint8_t>& block, int ec_count) {
    const int n = int(block.size());
    // Beyond 255 codewords two positions would share the same power of alpha and could not be told
    // apart.
    if (ec_count <= 0 || ec_count >= n || n > 255) return false;
    const QrGalois& gf = QrGalois::field();
    Poly s;
    if (syndromes(gf, block, ec_count, s)) return true;

    // Berlekamp-Massey: error locator c (lowest degree first).
    Poly c(size_t(ec_count) + 1, 0), b(size_t(ec_count) + 1, 0);
    c[0] = b[0] = 1;
    int errors = 0, shift = 1;
    uint8_t last = 1;
    for (int i = 0; i < ec_count; ++i) {
        uint8_t d = s[size_t(i)];
        for (int j = 1; j <= errors; ++j) d ^= gf.mul(c[size_t(j)], s[size_t(i - j)]);
        if (d == 0) {
            ++shift;
            continue;
        }
        Poly t = c;
        uint8_t scale = gf.div(d, last);
        for (size_t j = 0; j + size_t(shift) < c.size(); ++j) c[j + size_t(shift)] ^= gf.mul(scale, b[j]);
        // The locator must get longer here; its copy from before the update and this discrepancy
        // become the base for later updates.
        if (2 * errors <= i) {
            errors = i + 1 - errors;
            b = t;
            last = d;
            shift = 1;
        } else {
            ++shift;
        }
    }
    if (2 * errors > ec_count) return false;
    c.resize(size_t(errors) + 1);

    // Chien search: error at power p where c(alpha^-p) = 0.
    std::vector<int> powers;
    for (int p = 0; p < n; ++p)
        if (evaluate_low_first(gf, c, gf.exp(255 - p)) == 0) powers.push_back(p);
    // A locator of degree e needs e distinct roots inside the block, otherwise the damage is more
    // than the code can resolve.
    if (int(powers.size()) != errors) return false;

    // Forney: omega = s * c mod x^e; value = alpha^p * omega(alpha^-p) / c'(alpha^-p).
    Poly omega(size_t(ec_count), 0);
    for (size_t i = 0; i < c.size(); ++i)
        for (size_t j = 0; j < s.size() && i + j < omega.size(); ++j) omega[i + j] ^= gf.mul(c[i], s[j]);
    Poly derivative(c.size() > 1 ? c.size() - 1 : 1, 0);
    // In characteristic 2 the derivative keeps just the odd powers, since an even factor i cancels
    // to zero.
    for (size_t i = 1; i < c.size(); i += 2) derivative[i - 1] = c[i];
    for (int p : powers) {
        uint8_t inverse = gf.exp(255 - p);
        uint8_t den = evaluate_low_first(gf, derivative, inverse);
        if (den == 0) return false;
        uint8_t value = gf.mul(gf.exp(p), gf.div(evaluate_low_first(gf, omega, inverse), den));
        block[size_t(n - 1 - p)] ^= value;
    }
    // The syndromes are computed again, so success is reported only for a block that is a valid
    // codeword.
    return syndromes(gf, block, ec_count, s);
}

}  // namespace jz
