import { useState } from "react";
import {
  Dialog,
  Icon,
  isPelkinId,
  PELKIN_AVATARS,
  PELKIN_LABELS,
  pelkinUrl,
  TabPanel,
  Tabs,
  type PelkinId,
} from "../../kit";
import type { ApiClient } from "../../core/api/apiClient";
import type { Me } from "../../core/records/users";
import { useSaveAction } from "../settings/useSaveAction";
import { CropArea } from "./CropArea";
import { ImageDrop } from "./ImageDrop";
import { PictureActions } from "./PictureActions";
import { renderCrop, type Crop } from "./renderCrop";
import { useImagePick } from "./useImagePick";
import "./pictures.css";

type AvatarTab = "own" | "pelkin" | "steam";

const TABS = [
  { id: "own", label: "Своя картинка" },
  { id: "pelkin", label: "Пелки" },
  { id: "steam", label: "Из Steam" },
] as const;

const FRAME = 260;
const OUTPUT = 512;
const PREVIEWS = [80, 40, 24];

export interface PictureDialogProps {
  api: ApiClient;
  me: Me;
  onMe: (me: Me) => void;
  onClose: () => void;
}

export function AvatarDialog({ api, me, onMe, onClose }: PictureDialogProps) {
  const [tab, setTab] = useState<AvatarTab>("own");
  const pick = useImagePick();
  const [crop, setCrop] = useState<Crop | null>(null);
  const [pelkin, setPelkin] = useState<PelkinId>(() =>
    me.avatar_url === null && isPelkinId(me.pelkin)
      ? me.pelkin
      : PELKIN_AVATARS[0],
  );
  const [busy, run] = useSaveAction(onMe);
  const steamAvatar = me.steam?.avatar_url ?? null;

  const save = async () => {
    const done =
      tab === "own"
        ? await run(async () => {
            const blob = await renderCrop(crop!, FRAME, FRAME, OUTPUT, OUTPUT);
            return api.uploadAvatar(blob);
          }, "Аватар обновлён")
        : tab === "pelkin"
          ? await run(() => api.updateProfile({ pelkin }), "Пелка на месте")
          : await run(
              () => api.fromSteam({ avatar: true }),
              "Аватар взят из Steam",
            );
    if (done) onClose();
  };
  const ready =
    tab === "own"
      ? crop !== null && pick.image !== null
      : tab === "pelkin" || steamAvatar !== null;
  const primary =
    tab === "own"
      ? "Сохранить"
      : tab === "pelkin"
        ? `Поставить «${PELKIN_LABELS[pelkin]}»`
        : "Поставить аватар из Steam";

  return (
    <Dialog
      title="Аватар"
      size="m"
      onClose={onClose}
      actions={
        <PictureActions
          onOther={tab === "own" && pick.image ? pick.choose : null}
          onClose={onClose}
          busy={busy}
          ready={ready}
          label={primary}
          onSave={() => void save()}
        />
      }
    >
      {pick.input}
      <Tabs
        tabs={TABS}
        value={tab}
        onChange={(id) => setTab(id as AvatarTab)}
        aria-label="Откуда аватар"
        idPrefix="avatar"
      />
      <TabPanel idPrefix="avatar" id={tab} className="picture-panel">
        {tab === "own" &&
          (pick.image ? (
            <div className="avatar-crop">
              <CropArea
                key={pick.image.src}
                img={pick.image}
                width={FRAME}
                height={FRAME}
                round
                onChange={setCrop}
              />
              <div className="crop-previews">
                <span className="hint">Так будет</span>
                {crop &&
                  PREVIEWS.map((size) => (
                    <CropPreview key={size} crop={crop} size={size} />
                  ))}
              </div>
            </div>
          ) : (
            <ImageDrop
              hint="PNG, JPG, WebP или GIF до 8 МБ. Сохраним квадрат 256×256."
              onChoose={pick.choose}
            />
          ))}
        {tab === "own" && pick.error && (
          <p className="error" role="alert">
            {pick.error}
          </p>
        )}
        {tab === "pelkin" && (
          <>
            <div
              className="pelkin-grid"
              role="radiogroup"
              aria-label="Готовые аватары"
            >
              {PELKIN_AVATARS.map((id) => (
                <button
                  key={id}
                  type="button"
                  role="radio"
                  aria-checked={id === pelkin}
                  aria-label={PELKIN_LABELS[id]}
                  title={PELKIN_LABELS[id]}
                  className={`pelkin-option${id === pelkin ? " is-active" : ""}`}
                  onClick={() => setPelkin(id)}
                >
                  <img src={pelkinUrl(id)} alt="" />
                </button>
              ))}
            </div>
            <p className="hint">
              Новым участникам пелка выдаётся случайно, её можно сменить здесь.
              Своя картинка при этом уберётся.
            </p>
          </>
        )}
        {tab === "steam" && <SteamAvatar me={me} />}
      </TabPanel>
    </Dialog>
  );
}

function SteamAvatar({ me }: { me: Me }) {
  if (!me.steam)
    return (
      <p className="hint">
        Steam не привязан. Привяжите его в «Профиле» в разделе «Привязанные
        аккаунты», и здесь появится аватар оттуда.
      </p>
    );
  return (
    <div className="settings-row">
      {me.steam.avatar_url ? (
        <img
          className="steam-avatar"
          src={me.steam.avatar_url}
          alt=""
          width={80}
          height={80}
        />
      ) : (
        <Icon name="gamepad" size={40} />
      )}
      <div>
        <b>{me.steam.name ?? "Steam"}</b>
        <p className="hint">
          {me.steam.avatar_url
            ? "Аватар из привязанного Steam"
            : "Steam не отдал аватар, попробуйте войти через Steam ещё раз"}
        </p>
      </div>
    </div>
  );
}

function CropPreview({ crop, size }: { crop: Crop; size: number }) {
  const ratio = size / FRAME;
  const img = crop.img as HTMLImageElement;
  return (
    <span
      className="crop-preview is-round"
      style={{
        width: size,
        height: size,
        backgroundImage: `url(${img.src})`,
        backgroundSize: `${img.naturalWidth * crop.scale * ratio}px ${img.naturalHeight * crop.scale * ratio}px`,
        backgroundPosition: `${crop.x * ratio}px ${crop.y * ratio}px`,
      }}
    />
  );
}
