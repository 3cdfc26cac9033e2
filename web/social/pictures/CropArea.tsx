import { useEffect, useRef, useState, type KeyboardEvent } from "react";
import { Icon } from "../../kit";
import {
  clampCrop,
  coverScale,
  initialCrop,
  zoomCrop,
  type CropState,
} from "./cropMath";
import type { Crop } from "./renderCrop";

interface CropAreaProps {
  img: HTMLImageElement;
  width: number;
  height: number;
  round?: boolean;
  onChange: (crop: Crop) => void;
}

const ARROWS: Record<string, [number, number]> = {
  ArrowLeft: [1, 0],
  ArrowRight: [-1, 0],
  ArrowUp: [0, 1],
  ArrowDown: [0, -1],
};

/** The frame over a picked image: zoom with the slider, move by dragging or with arrows. */
export function CropArea({
  img,
  width,
  height,
  round,
  onChange,
}: CropAreaProps) {
  const image = { w: img.naturalWidth, h: img.naturalHeight };
  const frame = { w: width, h: height };
  const [state, setState] = useState<CropState>(() =>
    initialCrop(image, frame),
  );
  const drag = useRef<{ x: number; y: number; from: CropState } | null>(null);
  const scale = coverScale(image, frame) * state.zoom;
  const report = useRef(onChange);
  report.current = onChange;

  useEffect(() => {
    report.current({ img, scale, x: state.x, y: state.y });
  }, [img, scale, state.x, state.y]);

  const move = (next: CropState) => setState(clampCrop(image, frame, next));
  const onKeyDown = (event: KeyboardEvent) => {
    const arrow = ARROWS[event.key];
    if (!arrow) return;
    event.preventDefault();
    const step = event.shiftKey ? 30 : 8;
    move({
      ...state,
      x: state.x + arrow[0] * step,
      y: state.y + arrow[1] * step,
    });
  };

  return (
    <div className="crop-area">
      <div
        className={`cropper-frame${round ? " is-round" : ""}`}
        style={{ width, height }}
        tabIndex={0}
        role="group"
        aria-label="Кадр: тяните мышью или двигайте стрелками"
        onKeyDown={onKeyDown}
        onPointerDown={(event) => {
          event.currentTarget.setPointerCapture(event.pointerId);
          drag.current = { x: event.clientX, y: event.clientY, from: state };
        }}
        onPointerMove={(event) => {
          const start = drag.current;
          if (!start) return;
          move({
            ...start.from,
            x: start.from.x + event.clientX - start.x,
            y: start.from.y + event.clientY - start.y,
          });
        }}
        onPointerUp={() => (drag.current = null)}
      >
        <img
          src={img.src}
          alt=""
          draggable={false}
          style={{
            width: image.w * scale,
            height: image.h * scale,
            transform: `translate(${state.x}px, ${state.y}px)`,
          }}
        />
        <span className="cropper-hint">Тяните, чтобы подвинуть</span>
      </div>
      <label className="crop-zoom">
        <Icon name="search" size={16} />
        <input
          type="range"
          min={100}
          max={300}
          aria-label="Приближение"
          value={Math.round(state.zoom * 100)}
          onChange={(event) =>
            setState(
              zoomCrop(image, frame, state, Number(event.target.value) / 100),
            )
          }
        />
        <Icon name="plus" size={16} />
      </label>
    </div>
  );
}
