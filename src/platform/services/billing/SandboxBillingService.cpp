/*
 * Plays a phone's store on the desktop, keeping its state in a JSON file and sending its answers
 * through a delayed queue. Core holds the shared state: the sheet's handlers reach it through a
 * weak pointer, the public methods through core_. Initialize must come before Purchase, which
 * refuses products it has not been given. A Buy goes through Settle, which records the purchase in
 * `pending`, saves, and only then schedules the answer; FinishTransaction removes the entry.
 * Whatever is still pending is delivered again by the next Initialize, while `owned` feeds
 * RestorePurchases.
 */
#include "platform/services/billing/SandboxBillingService.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <thread>
#include <utility>

#include "platform/core/Engine.h"
#include "platform/core/Time.h"
#include "platform/io/Paths.h"
#include "platform/log/Log.h"
#include "platform/scene/Resources.h"
#include "platform/scene/SceneManager.h"
#include "platform/services/SandboxAnswerQueue.h"
#include "platform/services/billing/SandboxPurchaseSheet.h"
#include "platform/ui/Canvas.h"

namespace ds {

// What the service, the stage hook and the sheet share. Main thread only, except the answer
// bodies, which run on a worker while the main thread waits for them (join).
struct SandboxBillingService::Core {
    // A non-consumable that was bought. transactionId is the purchase that first granted it, and
    // restores report it as their original transaction.
    struct Owned {
        std::string productId, transactionId;
    };
    // A purchase the game has not finished. It stays here, and in the store file, until
    // FinishTransaction names it.
    struct Pending {
        std::string transactionId, productId;
        // True while approval is awaited. FinishTransaction ignores the entry until this turns
        // false.
        bool deferred = false;
    };

    SandboxBillingSettings settings;
    BillingCallbacks callbacks;
    std::vector<BillingProductDefinition> products;
    bool initialized = false;
    // Set by the first Load. From then on the lists in memory count, and each Save writes them
    // over the file.
    bool loaded = false;
    // The number for the next id. It is saved with the lists so that a later run does not hand out
    // an id that an owned or pending entry already has.
    uint64_t nextTransaction = 1;
    std::vector<Owned> owned;
    std::vector<Pending> pending;
    // onMain: the store file and the sheet; onWorker: the game's callback.
    std::shared_ptr<SandboxAnswerQueue> queue = std::make_shared<SandboxAnswerQueue>();
    // Set while a sheet is up, including the wait after Buy. Purchase takes it as the sign that
    // another purchase is running.
    Ref<View> sheetRoot;

    // ---- the store file ---------------------------------------------------------------------
    void Load() {
        // The methods that use the saved state call Load first, and only the first call reads the
        // file. A second read would drop changes made since.
        if (loaded) return;
        loaded = true;
        std::filesystem::path file = StoreFile();
        std::error_code ec;
        if (!std::filesystem::exists(file, ec)) return;
        std::string text;
        bool regular = std::filesystem::is_regular_file(file, ec);
        // A file above 1 MiB is not read. The text then stays empty, fails to parse below and is
        // moved aside like a damaged file.
        if (regular && std::filesystem::file_size(file, ec) <= 1024 * 1024) {
            std::ifstream in(file, std::ios::binary);
            text.assign(std::istreambuf_iterator<char>(in), {});
        }
        // With exceptions switched off, bad JSON gives a discarded value, which FromJson turns
        // down because it is not an object.
        nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
        if (!regular || !FromJson(doc)) {
            // Never overwrite what cannot be read: it goes aside and the store starts empty.
            std::filesystem::path aside = file;
            aside += ".unreadable";
            std::filesystem::rename(file, aside, ec);
            Log::Error("store sandbox: {} cannot be read; kept as {}, starting with no purchases",
                       file.string(), aside.string());
            // FromJson appends as it reads, so a file that fails halfway may already have filled
            // part of the lists. They are emptied to start from a known state.
            owned.clear();
            pending.clear();
            nextTransaction = 1;
        }
    }
    // Fills the lists straight from the document and returns false at the first entry that does
    // not fit. It does not undo what it added before that; Load does.
    bool FromJson(const nlohmann::json& doc) {
        if (!doc.is_object()) return false;
        // Demands a non-empty string, so an entry without a usable product or transaction id
        // rejects the whole file.
        auto text = [](const nlohmann::json& o, const char* k, std::string& out) {
            auto it = o.find(k);
            if (it == o.end() || !it->is_string()) return false;
            out = it->get<std::string>();
            return !out.empty();
        };
        auto n = doc.find("nextTransaction");
        if (n == doc.end() || !n->is_number_unsigned()) return false;
        // Ids start at 1, so a stored 0 is raised to 1.
        nextTransaction = std::max<uint64_t>(1, n->get<uint64_t>());
        for (const char* list : {"owned", "pending"}) {
            auto it = doc.find(list);
            // A missing list counts as an empty one; only a list of the wrong type is an error.
            if (it == doc.end()) continue;
            if (!it->is_array()) return false;
            for (const auto& e : *it) {
                if (!e.is_object()) return false;
                std::string product, txn;
                if (!text(e, "productId", product) || !text(e, "transactionId", txn)) return false;
                // The first letter tells the two list names apart: 'o' for "owned", otherwise
                // "pending".
                if (list[0] == 'o') {
                    owned.push_back({product, txn});
                } else {
                    // A missing or non-boolean "deferred" reads as false, which makes the entry an
                    // ordinary paid purchase.
                    auto d = e.find("deferred");
                    pending.push_back(
                        {txn, product, d != e.end() && d->is_boolean() && d->get<bool>()});
                }
            }
        }
        return true;
    }
    // Writes the whole state each time. Callers change the lists or the id counter first and save
    // before they schedule the answer, so the file is never behind what the game has been told
    // about a purchase.
    void Save() {
        nlohmann::json doc;
        doc["nextTransaction"] = nextTransaction;
        doc["owned"] = nlohmann::json::array();
        for (const Owned& o : owned)
            doc["owned"].push_back(
                {{"productId", o.productId}, {"transactionId", o.transactionId}});
        doc["pending"] = nlohmann::json::array();
        for (const Pending& p : pending)
            doc["pending"].push_back({{"productId", p.productId},
                                      {"transactionId", p.transactionId},
                                      {"deferred", p.deferred}});
        // Written beside and renamed over, so a kill mid-write leaves the old file whole.
        std::filesystem::path file = StoreFile();
        std::filesystem::path tmp = file;
        tmp += ".tmp";
        {
            // The inner block closes the stream before the rename, since Windows does not rename a
            // file that is still open for writing.
            std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
            out << doc.dump(2);
            if (!out) {
                Log::Error("store sandbox: cannot write {}", tmp.string());
                return;
            }
        }
        std::error_code ec;
        std::filesystem::rename(tmp, file, ec);
        if (ec) Log::Error("store sandbox: cannot replace {}: {}", file.string(), ec.message());
    }

    // ---- products ---------------------------------------------------------------------------
    const BillingProductDefinition* Find(const std::string& id) const {
        // The result points into `products`, which Initialize replaces. Null means the game did
        // not list this id.
        for (const auto& d : products)
            if (d.id == id) return &d;
        return nullptr;
    }
    // An id is refused when it is empty, holds a character other than letters, digits, '.', '_'
    // and '-', or is listed in the settings. "coin_pack" passes, "coin pack" does not.
    bool IsInvalid(const std::string& id) const {
        if (id.empty()) return true;
        for (char c : id)
            if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-'))
                return true;
        return std::find(settings.invalid.begin(), settings.invalid.end(), id) !=
               settings.invalid.end();
    }
    // The longest key that ends the id wins, whatever the order of the map. For
    // "com.x.coin_pack_1000", the key "coin_pack_1000" (14 characters) beats "1000" (4). Without a
    // match the price is "$0.99".
    std::string PriceOf(const std::string& id) const {
        size_t best = 0;
        std::string price = "$0.99";
        for (const auto& [key, value] : settings.prices) {
            if (key.size() > best && id.size() >= key.size() &&
                id.compare(id.size() - key.size(), key.size(), key) == 0) {
                best = key.size();
                price = value;
            }
        }
        return price;
    }
    // Makes a readable title from the last part of the id: "com.x.coin_pack_1000" gives
    // "coin_pack_1000", then "Coin pack 1000". An id without a dot is used whole, and one that
    // ends in a dot gives an empty title.
    static std::string TitleOf(const std::string& id) {
        std::string t = id.substr(id.rfind('.') == std::string::npos ? 0 : id.rfind('.') + 1);
        for (char& c : t)
            if (c == '_') c = ' ';
        if (!t.empty()) t[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(t[0])));
        return t;
    }
    BillingProduct Describe(const BillingProductDefinition& d) const {
        BillingProduct p{d.id, d.type, TitleOf(d.id), PriceOf(d.id), "USD", 0};
        // The numeric price comes from the price text by keeping digits and dots: "$0.99" becomes
        // "0.99" and then 0.99. A text without either, such as "Free", gives 0.
        std::string digits;
        for (char c : p.localizedPrice)
            if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') digits += c;
        p.price = digits.empty() ? 0 : std::strtod(digits.c_str(), nullptr);
        return p;
    }
    bool Owns(const std::string& id) const {
        return std::any_of(owned.begin(), owned.end(),
                           [&](const Owned& o) { return o.productId == id; });
    }
    // Takes the current number and moves on: with nextTransaction at 7 the id is "sandbox-7" and 8
    // is next. The caller has to Save for the step to outlast this run.
    std::string NewTransactionId() { return "sandbox-" + std::to_string(nextTransaction++); }
    static std::string Receipt(const BillingTransaction& t) {
        return nlohmann::json{{"orderId", t.transactionId},
                              {"productId", t.productId},
                              {"purchaseState", 0},
                              {"store", "sandbox"}}
            .dump();
    }

    // ---- answers ----------------------------------------------------------------------------
    void Schedule(double delay, std::function<void()> onMain, std::function<void()> onWorker) {
        queue->Schedule(delay, std::move(onMain), std::move(onWorker));
    }
    void EnsureHook() { queue->EnsureHook(queue); }
    void Transactions(std::vector<BillingTransaction> list, double delay) {
        // The callback is copied when the answer is scheduled, so the worker does not read
        // `callbacks`, and a later SetCallbacks does not redirect answers already on their way.
        auto cb = callbacks.transactions;
        Schedule(delay, nullptr, [cb, list = std::move(list)] {
            if (cb) cb(list);
        });
    }
    BillingTransaction Make(const std::string& txn, const std::string& original,
                            const std::string& product, BillingTransactionState state,
                            const std::string& error = {}) {
        BillingTransaction t{txn, original, product, state, error, {}};
        // The receipt is built from the transaction itself, so the ids and product have to be in
        // place first.
        t.receipt = Receipt(t);
        return t;
    }
    // Does nothing when no sheet is up, which lets Settle schedule it for purchases made without
    // an engine too.
    void CloseSheet() {
        if (View* root = sheetRoot.get()) ds::Destroy(root);
        sheetRoot = nullptr;
    }
    // The store's verdict on a Buy, `latency` later.
    void Settle(const std::string& productId) {
        // Outcome and latency are read here, when Buy is pressed, so settings changed while the
        // sheet is open still apply to this purchase.
        const BillingProductDefinition* def = Find(productId);
        double latency = settings.latency;
        switch (settings.outcome) {
            case SandboxPurchaseOutcome::Cancel:
            case SandboxPurchaseOutcome::Fail: {
                bool cancel = settings.outcome == SandboxPurchaseOutcome::Cancel;
                std::string txn = NewTransactionId();
                // A failed purchase leaves nothing in `pending`; the save only keeps its number
                // from being used again.
                Save();
                Schedule(
                    latency, [this] { CloseSheet(); }, nullptr);
                Transactions({Make(txn, txn, productId, BillingTransactionState::Failed,
                                   cancel ? "User cancelled." : "Payment declined (sandbox).")},
                             latency);
                return;
            }
            case SandboxPurchaseOutcome::Deferred: {
                std::string txn = NewTransactionId();
                // Stored as deferred before the game hears of it. If the game closes before the
                // approval, the next Initialize finds the entry and delivers it as purchased.
                pending.push_back({txn, productId, true});
                Save();
                Schedule(
                    latency, [this] { CloseSheet(); }, nullptr);
                Transactions({Make(txn, txn, productId, BillingTransactionState::Deferred)},
                             latency);
                // A parent approves one latency later.
                Schedule(
                    2 * latency,
                    [this, txn, productId, def] {
                        for (Pending& p : pending)
                            if (p.transactionId == txn) p.deferred = false;
                        if (def && def->type != BillingProductType::Consumable && !Owns(productId))
                            owned.push_back({productId, txn});
                        Save();
                    },
                    nullptr);
                Transactions({Make(txn, txn, productId, BillingTransactionState::Purchased)},
                             2 * latency);
                return;
            }
            case SandboxPurchaseOutcome::Ok: {
                std::string txn = NewTransactionId();
                // Paid: from here on the purchase survives a kill, whatever the game does.
                pending.push_back({txn, productId, false});
                // Buying an owned non-consumable again adds a pending transaction but no second
                // `owned` entry, so a restore reports the product once.
                if (def && def->type != BillingProductType::Consumable && !Owns(productId))
                    owned.push_back({productId, txn});
                Save();
                Schedule(
                    latency, [this] { CloseSheet(); }, nullptr);
                Transactions({Make(txn, txn, productId, BillingTransactionState::Purchased)},
                             latency);
                return;
            }
        }
    }
};

using Core = SandboxBillingService::Core;

std::filesystem::path SandboxBillingSettings::DefaultFile() {
    return Paths::DataDir() / "store.json";
}

// Returns true for a missing file, as there is nothing to apply. Otherwise `out` changes only if
// the whole file parses.
bool LoadStoreFile(const std::filesystem::path& file, SandboxBillingSettings& out) {
    std::error_code ec;
    if (!std::filesystem::exists(file, ec)) return true;
    std::string err;
    std::string text;
    if (!std::filesystem::is_regular_file(file, ec)) {
        err = "not a regular file";
    } else if (std::filesystem::file_size(file, ec) > SandboxBillingSettings::kMaxFileBytes || ec) {
        err = "too big for a settings file";
    } else {
        std::ifstream in(file, std::ios::binary);
        text.assign(std::istreambuf_iterator<char>(in), {});
        if (!in && !in.eof()) err = "cannot be read";
    }
    // An earlier error skips the parser and keeps its own message; otherwise the parser fills
    // `err`.
    if (!err.empty() || !ParseStoreJson(text, out, &err)) {
        Log::Error("{}: {}; the store sandbox keeps its settings", file.string(), err);
        return false;
    }
    return true;
}

SandboxBillingService::SandboxBillingService(SandboxBillingSettings settings)
    : core_(std::make_shared<Core>()) {
    core_->settings = std::move(settings);
}

SandboxBillingService::~SandboxBillingService() {
    core_->CloseSheet();
}

SandboxBillingSettings SandboxBillingService::SettingsFromDataFolder() {
    SandboxBillingSettings s;
    // The game's packaged storefront (prices) first; the data folder's file on top.
    if (auto packaged = Resources::LoadText(kPackagedSettings)) {
        std::string err;
        if (!ParseStoreJson(*packaged, s, &err))
            Log::Error("{}: {}; the store sandbox ignores it", kPackagedSettings, err);
    }
    // Applied to the settings already read, so keys missing here keep their packaged values. A
    // "prices" object replaces the packaged map whole; the two are not merged.
    LoadStoreFile(SandboxBillingSettings::DefaultFile(), s);
    return s;
}

std::filesystem::path SandboxBillingService::StoreFile() {
    return Paths::DataDir() / "store_sandbox.json";
}

const SandboxBillingSettings& SandboxBillingService::settings() const {
    return core_->settings;
}

// Answers already scheduled keep the delay and result they were given; the new settings count from
// the next call that reads them.
void SandboxBillingService::SetSettings(const SandboxBillingSettings& settings) {
    core_->settings = settings;
}

bool SandboxBillingService::IsSheetShowing() const {
    return core_->sheetRoot.get() != nullptr;
}

void SandboxBillingService::SetCallbacks(BillingCallbacks callbacks) {
    core_->callbacks = std::move(callbacks);
}

void SandboxBillingService::Initialize(const std::vector<BillingProductDefinition>& products) {
    Core& c = *core_;
    c.EnsureHook();
    c.Load();
    // The products have to be set before the pending loop below, which looks up their types with
    // Find.
    c.products = products;
    c.initialized = true;
    BillingInitResult result;
    for (const auto& d : products) {
        if (c.IsInvalid(d.id)) {
            result.invalidProductIds.push_back(d.id);
        } else {
            result.products.push_back(c.Describe(d));
        }
    }
    Log::Info("store sandbox: {} products, latency {} s", products.size(), c.settings.latency);
    auto cb = c.callbacks.initialized;
    // The callback gets a pointer to the copy held by this lambda, so the result must not be kept
    // by address after the call.
    c.Schedule(c.settings.latency, nullptr, [cb, result] {
        if (cb) cb(&result, {});
    });
    // What was paid for but never finished comes again, as on the phone stores; an approval
    // that came while the game was away arrives as a purchase.
    std::vector<BillingTransaction> again;
    // Each call to Initialize repeats every unfinished purchase under its old id, so the game may
    // see the same transaction more than once until it finishes it.
    for (Core::Pending& p : c.pending) {
        if (p.deferred) {
            p.deferred = false;
            const BillingProductDefinition* def = c.Find(p.productId);
            // A product that is no longer in the list is still delivered, but its type is unknown,
            // so it is not recorded as owned.
            if (def && def->type != BillingProductType::Consumable && !c.Owns(p.productId))
                c.owned.push_back({p.productId, p.transactionId});
        }
        again.push_back(c.Make(p.transactionId, p.transactionId, p.productId,
                               BillingTransactionState::Purchased));
    }
    if (!again.empty()) {
        c.Save();
        c.Transactions(std::move(again), c.settings.latency);
    }
}

void SandboxBillingService::Purchase(const std::string& productId) {
    Core& c = *core_;
    c.EnsureHook();
    c.Load();
    // Refusals also travel through the queue, with a delay of 0, and reach the game as a Failed
    // transaction with its own id.
    auto fail = [&](const std::string& why) {
        std::string txn = c.NewTransactionId();
        c.Transactions({c.Make(txn, txn, productId, BillingTransactionState::Failed, why)}, 0);
    };
    const BillingProductDefinition* def = c.Find(productId);
    if (!c.initialized || !def || c.IsInvalid(productId))
        return fail("Product unavailable: the store does not sell '" + productId + "'.");
    // The sheet stays up until the verdict on a Buy arrives, so a second Purchase is refused
    // during the latency as well.
    if (c.sheetRoot) return fail("Another purchase is in progress.");
    if (!Engine::Exists()) {
        // No screen to ask on: the outcome decides at once (tools, engine-less tests).
        c.Settle(productId);
        return;
    }
    View* root = Engine::Get().scenes().dontDestroyScene().CreateRoot(kSheetRoot);
    root->AddComponent<Canvas>()->sortingOrder = kSheetSortingOrder;
    SandboxPurchaseSheet::Content content{c.TitleOf(productId), c.PriceOf(productId), {}};
    if (def->type != BillingProductType::Consumable && c.Owns(productId))
        content.note = "You already own this. You'll get it again for free.";
    SandboxPurchaseSheet* sheet = SandboxPurchaseSheet::Build(root, content);
    c.sheetRoot = root;
    // The sheet's handlers hold the core weakly, so a press after the service is gone does nothing
    // and the sheet does not keep the core alive.
    std::weak_ptr<Core> weak = core_;
    Ref<SandboxPurchaseSheet> sheetRef = sheet;
    sheet->onBuy = [weak, productId, sheetRef] {
        auto core = weak.lock();
        if (!core) return;
        // The buttons are locked for the whole latency; the close that Settle schedules then
        // removes the sheet.
        if (SandboxPurchaseSheet* s = sheetRef.get()) s->ShowProcessing();
        core->Settle(productId);
    };
    // Cancel on the sheet closes it and answers with no delay. The Cancel outcome in the settings
    // differs: it follows a Buy and takes the full latency.
    sheet->onCancel = [weak, productId] {
        auto core = weak.lock();
        if (!core) return;
        core->CloseSheet();
        std::string txn = core->NewTransactionId();
        core->Save();
        core->Transactions(
            {core->Make(txn, txn, productId, BillingTransactionState::Failed, "User cancelled.")},
            0);
    };
}

// Unknown and already finished ids are ignored, as are those of failed and restored transactions,
// which never enter `pending`. Ownership is untouched, so a finished non-consumable can still be
// restored.
void SandboxBillingService::FinishTransaction(const std::string& transactionId) {
    Core& c = *core_;
    c.Load();
    auto it = std::find_if(c.pending.begin(), c.pending.end(), [&](const Core::Pending& p) {
        return p.transactionId == transactionId && !p.deferred;
    });
    if (it == c.pending.end()) return;
    c.pending.erase(it);
    c.Save();
}

void SandboxBillingService::RestorePurchases() {
    Core& c = *core_;
    c.EnsureHook();
    c.Load();
    std::vector<BillingTransaction> list;
    BillingRestoreResult result;
    for (const Core::Owned& o : c.owned) {
        // Each restore gets a fresh id and names the first purchase as its original. With
        // "sandbox-3" owned and the counter at 7, the game receives "sandbox-7" with original
        // "sandbox-3". Restores are not added to `pending`, so they are not redelivered.
        std::string txn = c.NewTransactionId();
        list.push_back(
            c.Make(txn, o.transactionId, o.productId, BillingTransactionState::Restored));
        result.restoredProductIds.push_back(o.productId);
    }
    if (!list.empty()) {
        c.Save();
        c.Transactions(std::move(list), c.settings.latency);
    }
    // The closing answer is sent even when nothing is owned, with an empty list, so the game can
    // end its wait.
    auto cb = c.callbacks.restored;
    c.Schedule(c.settings.latency, nullptr, [cb, result] {
        if (cb) cb(&result, {});
    });
}

}  // namespace ds
