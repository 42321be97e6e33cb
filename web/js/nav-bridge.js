// The navigation bridge of the browser build: the engine's platform/nav calls
// these functions (declared in platform/nav/web/RecastBridge.h); they drive
// Recast/Detour from the @recast-navigation/wasm package, a WebAssembly module
// of its own (Module.recast, loaded before main by nav-loader.js). Numbers
// cross by value, arrays are copied between the two modules' memories.
mergeInto(LibraryManager.library, {
  $SwNav: {
    meshes: {},
    crowds: {},
    lastError: '',
    scratch: null,

    R: function() {
      if (!Module.recast) throw new Error('the navigation library is not loaded');
      return Module.recast;
    },
    // Reused argument and result objects: each made once in Recast's memory.
    tmp: function() {
      if (SwNav.scratch) return SwNav.scratch;
      const R = SwNav.R();
      const filter = new R.dtQueryFilter();
      filter.setIncludeFlags(0xffff);
      filter.setExcludeFlags(0);
      SwNav.scratch = {
        vec: new R.Vec3(), uintRef: new R.UnsignedIntRef(), boolRef: new R.BoolRef(), ucharRef: new R.UnsignedCharRef(),
        intRef: new R.IntRef(), filter,
      };
      return SwNav.scratch;
    },
    filter: function(mask) {
      const t = SwNav.tmp();
      t.filter.setIncludeFlags(mask & 0xffff);
      return t.filter;
    },
    vec3: function(ptr) { const i = ptr >> 2; return [HEAPF32[i], HEAPF32[i + 1], HEAPF32[i + 2]]; },
    put3: function(ptr, x, y, z) { const i = ptr >> 2; HEAPF32[i] = x; HEAPF32[i + 1] = y; HEAPF32[i + 2] = z; },
    fail: function(message) { SwNav.lastError = message; return 0; },
    failed: function(status) { return (status & 0x80000000) !== 0; },

    // The static geometry into a tiled mesh with a tile cache, tile by tile:
    // rasterise, drop ledges and low ceilings, clear solid volumes, shrink by the
    // agent radius, split into floors, store the layers, build the tiles.
    build: function(g) {
      const R = SwNav.R();
      const s = g.settings;
      const rc = new R.Recast();
      const ctx = new R.rcContext();
      const cs = s.cellSize, ch = s.cellHeight;
      const walkableHeight = Math.ceil(s.agentHeight / ch);
      const walkableClimb = Math.floor(s.agentMaxClimb / ch);
      const walkableRadius = Math.ceil(s.agentRadius / cs);
      const border = walkableRadius + 3;
      const tileSize = s.tileSize;
      const grid = rc.calcGridSize(g.lo, g.hi, cs);
      const tilesX = Math.floor((grid.get_width() + tileSize - 1) / tileSize);
      const tilesZ = Math.floor((grid.get_height() + tileSize - 1) / tileSize);
      const maxLayers = tilesX * tilesZ * 4;

      const tcp = new R.dtTileCacheParams();
      for (let i = 0; i < 3; ++i) tcp.set_orig(i, g.lo[i]);
      tcp.set_cs(cs); tcp.set_ch(ch); tcp.set_width(tileSize); tcp.set_height(tileSize);
      tcp.set_walkableHeight(s.agentHeight); tcp.set_walkableRadius(s.agentRadius); tcp.set_walkableClimb(s.agentMaxClimb);
      tcp.set_maxSimplificationError(s.maxSimplificationError);
      tcp.set_maxTiles(maxLayers); tcp.set_maxObstacles(Math.max(1, s.maxObstacles));
      const allocator = new R.RecastLinearAllocator(64 * 1024);
      const compressor = new R.RecastFastLZCompressor();
      // Recast's walkable area becomes area 0; a polygon's flags are its area bit.
      const meshProcess = new R.TileCacheMeshProcess();
      meshProcess.process = (paramsPtr, areasPtr, flagsPtr) => {
        const params = R.wrapPointer(paramsPtr, R.dtNavMeshCreateParams);
        const polyAreas = R.wrapPointer(areasPtr, R.UnsignedCharArray);
        const polyFlags = R.wrapPointer(flagsPtr, R.UnsignedShortArray);
        const count = params.get_polyCount();
        for (let i = 0; i < count; ++i) {
          let area = polyAreas.get(i);
          if (area === 63) area = 0;
          polyAreas.set(i, area);
          polyFlags.set(i, 1 << area);
        }
      };
      const tileCache = new R.TileCache();
      if (!tileCache.init(tcp, allocator, compressor, meshProcess)) return SwNav.fail('the tile cache could not be set up');

      const nmp = new R.dtNavMeshParams();
      for (let i = 0; i < 3; ++i) nmp.set_orig(i, g.lo[i]);
      nmp.set_tileWidth(tileSize * cs); nmp.set_tileHeight(tileSize * cs);
      let tileBits = 0;
      while ((1 << tileBits) < maxLayers) ++tileBits;
      tileBits = Math.min(tileBits, 14);
      nmp.set_maxTiles(1 << tileBits); nmp.set_maxPolys(1 << (22 - tileBits));
      const navMesh = new R.NavMesh();
      if (!navMesh.initTiled(nmp)) return SwNav.fail('the navigation mesh could not be set up');
      const query = new R.NavMeshQuery();
      if (SwNav.failed(query.init(navMesh, 4096))) return SwNav.fail('the navigation query could not be set up');

      const triCount = g.tris.length / 3;
      const verts = new R.FloatArray();
      verts.copy(g.verts, g.verts.length);
      const nv = g.verts.length / 3;
      // Areas: obstacles stay null (never walkable); walkable ground by its slope.
      const areas = new Uint8Array(triCount);
      const walkTris = [];
      for (let t = 0; t < triCount; ++t) if (g.walkable[t]) walkTris.push(g.tris[3 * t], g.tris[3 * t + 1], g.tris[3 * t + 2]);
      if (walkTris.length) {
        const wt = new R.IntArray(); wt.copy(walkTris, walkTris.length);
        const wa = new R.UnsignedCharArray(); wa.resize(walkTris.length / 3);
        for (let i = 0; i < walkTris.length / 3; ++i) wa.set(i, 0);
        rc.markWalkableTriangles(ctx, s.agentMaxSlope, verts, nv, wt, walkTris.length / 3, wa);
        for (let t = 0, k = 0; t < triCount; ++t) if (g.walkable[t]) areas[t] = wa.get(k++);
        wt.free(); wa.free();
      }
      const triLo = new Float32Array(triCount * 3), triHi = new Float32Array(triCount * 3);
      for (let t = 0; t < triCount; ++t) {
        for (let a = 0; a < 3; ++a) {
          let lo = Infinity, hi = -Infinity;
          for (let c = 0; c < 3; ++c) { const v = g.verts[3 * g.tris[3 * t + c] + a]; lo = Math.min(lo, v); hi = Math.max(hi, v); }
          triLo[3 * t + a] = lo; triHi[3 * t + a] = hi;
        }
      }
      const overlaps = (lo, hi, bmin, bmax) => lo[0] <= bmax[0] && hi[0] >= bmin[0] && lo[2] <= bmax[2] && hi[2] >= bmin[2];
      const tileWorld = tileSize * cs, borderWorld = border * cs;
      const header = new R.dtTileCacheLayerHeader();
      const builder = new R.DetourTileCacheBuilder();
      const detour = new R.Detour();
      const tileTris = new R.IntArray(), tileAreas = new R.UnsignedCharArray(), solidVerts = new R.FloatArray();
      for (let tz = 0; tz < tilesZ; ++tz) {
        for (let tx = 0; tx < tilesX; ++tx) {
          const bmin = [g.lo[0] + tx * tileWorld - borderWorld, g.lo[1], g.lo[2] + tz * tileWorld - borderWorld];
          const bmax = [g.lo[0] + (tx + 1) * tileWorld + borderWorld, g.hi[1], g.lo[2] + (tz + 1) * tileWorld + borderWorld];
          const tris = [], tareas = [];
          for (let t = 0; t < triCount; ++t) {
            if (!overlaps(triLo.subarray(3 * t), triHi.subarray(3 * t), bmin, bmax)) continue;
            tris.push(g.tris[3 * t], g.tris[3 * t + 1], g.tris[3 * t + 2]);
            tareas.push(areas[t]);
          }
          if (tris.length === 0) continue;
          tileTris.copy(tris, tris.length);
          tileAreas.copy(tareas, tareas.length);
          const w = tileSize + border * 2;
          const hf = rc.allocHeightfield(), chf = rc.allocCompactHeightfield(), lset = rc.allocHeightfieldLayerSet();
          const release = () => { rc.freeHeightfield(hf); rc.freeCompactHeightfield(chf); rc.freeHeightfieldLayerSet(lset); };
          if (!rc.createHeightfield(ctx, hf, w, w, bmin, bmax, cs, ch) ||
              !rc.rasterizeTriangles(ctx, verts, nv, tileTris, tileAreas, tareas.length, hf, walkableClimb)) {
            release();
            return SwNav.fail('rasterising a tile failed');
          }
          rc.filterLowHangingWalkableObstacles(ctx, walkableClimb, hf);
          rc.filterLedgeSpans(ctx, walkableHeight, walkableClimb, hf);
          rc.filterWalkableLowHeightSpans(ctx, walkableHeight, hf);
          if (!rc.buildCompactHeightfield(ctx, walkableHeight, walkableClimb, hf, chf)) {
            release();
            return SwNav.fail('building the layers of a tile failed');
          }
          for (const solid of g.solids) {
            if (!overlaps(solid.lo, solid.hi, bmin, bmax)) continue;
            solidVerts.copy(solid.verts, solid.verts.length);
            rc.markConvexPolyArea(ctx, solidVerts, solid.verts.length / 3, solid.lo[1], solid.hi[1], 0, chf);
          }
          if (!rc.erodeWalkableArea(ctx, walkableRadius, chf) ||
              !rc.buildHeightfieldLayers(ctx, chf, border, walkableHeight, lset)) {
            release();
            return SwNav.fail('building the layers of a tile failed');
          }
          const layers = Math.min(lset.get_nlayers(), 4);
          for (let i = 0; i < layers; ++i) {
            const layer = lset.get_layers(i);
            header.set_magic(detour.get_TILECACHE_MAGIC());
            header.set_version(detour.get_TILECACHE_VERSION());
            header.set_tx(tx); header.set_ty(tz); header.set_tlayer(i);
            for (let k = 0; k < 3; ++k) { header.set_bmin(k, layer.get_bmin(k)); header.set_bmax(k, layer.get_bmax(k)); }
            header.set_width(layer.get_width()); header.set_height(layer.get_height());
            header.set_minx(layer.get_minx()); header.set_maxx(layer.get_maxx());
            header.set_miny(layer.get_miny()); header.set_maxy(layer.get_maxy());
            header.set_hmin(layer.get_hmin()); header.set_hmax(layer.get_hmax());
            const heights = rc.getHeightfieldLayerHeights(layer);
            const layerAreas = rc.getHeightfieldLayerAreas(layer);
            const cons = rc.getHeightfieldLayerCons(layer);
            // The cache takes over the stored data (DT_COMPRESSEDTILE_FREE_DATA).
            const data = new R.UnsignedCharArray();
            if (SwNav.failed(builder.buildTileCacheLayer(compressor, header, heights, layerAreas, cons, data)) ||
                SwNav.failed(tileCache.addTile(data, R.DT_COMPRESSEDTILE_FREE_DATA).get_status())) {
              release();
              return SwNav.fail('storing a tile layer failed');
            }
          }
          release();
          if (SwNav.failed(tileCache.buildNavMeshTilesAt(tx, tz, navMesh))) return SwNav.fail('building the mesh of a tile failed');
        }
      }
      verts.free(); tileTris.free(); tileAreas.free(); solidVerts.free();
      return { navMesh, query, tileCache, allocator, compressor, meshProcess, obstacles: new Map(), nextObstacle: 1 };
    },

    flush: function(m) {
      for (let i = 0; i < 100000; ++i) {
        const result = m.tileCache.update(m.navMesh);
        if (SwNav.failed(result.get_status()) || result.get_upToDate()) break;
      }
    },

    // Corners from start to end over the polygons into our memory; `prune` drops
    // corners at the start itself, as an agent's corridor does.
    straight: function(m, start, end, polys, cornersOut, refsOut, maxCorners, prune) {
      const R = SwNav.R();
      const t = SwNav.tmp();
      const pathPolys = new R.UnsignedIntArray(), points = new R.FloatArray();
      const flags = new R.UnsignedCharArray(), refs = new R.UnsignedIntArray();
      pathPolys.copy(Array.from(polys), polys.length);
      const status = m.query.findStraightPath(start, end, pathPolys, points, flags, refs, t.intRef, maxCorners, 0);
      let written = 0;
      if (!SwNav.failed(status)) {
        const count = t.intRef.get_value();
        let first = 0;
        if (prune) {
          while (first < count) {
            const dx = points.get(3 * first) - start[0], dz = points.get(3 * first + 2) - start[2];
            if ((flags.get(first) & 4) || dx * dx + dz * dz > 0.0001) break;
            ++first;
          }
        }
        for (let i = first; i < count && written < maxCorners; ++i, ++written) {
          SwNav.put3(cornersOut + 12 * written, points.get(3 * i), points.get(3 * i + 1), points.get(3 * i + 2));
          if (refsOut) HEAPU32[(refsOut >> 2) + written] = refs.get(i);
        }
      }
      R.destroy(pathPolys); R.destroy(points); R.destroy(flags); R.destroy(refs);
      return written;
    },

    // params: radius, height, maxSpeed, maxAcceleration, avoidance (0 none .. 4 high)
    params: function(c, ptr) {
      const f = HEAPF32.subarray(ptr >> 2, (ptr >> 2) + 5);
      const p = c.params;
      p.set_radius(f[0]); p.set_height(f[1]); p.set_maxSpeed(f[2]); p.set_maxAcceleration(f[3]);
      p.set_collisionQueryRange(f[0] * 12); p.set_pathOptimizationRange(f[0] * 30);
      let flags = 1 | 8 | 16;  // anticipate turns, optimise visibility and topology
      const avoidance = Math.round(f[4]);
      p.set_separationWeight(0);
      p.set_obstacleAvoidanceType(0);
      if (avoidance !== 0) {
        flags |= 2 | 4;  // obstacle avoidance and separation
        p.set_obstacleAvoidanceType(avoidance - 1);
        p.set_separationWeight(2);
      }
      p.set_updateFlags(flags);
      p.set_queryFilterType(0);
      return p;
    },

    // dtPathCorridor as laid out in Detour: m_pos[3], m_target[3], m_path, m_npath, m_maxPath.
    corridor: function(c, idx) {
      const R = SwNav.R();
      const agent = c.crowd.getEditableAgent(idx);
      const base = R.getPointer(agent.get_corridor());
      return { agent, base, pos: base, target: base + 12, path: R.HEAPU32[(base + 24) >> 2], count: R.HEAP32[(base + 28) >> 2],
               max: R.HEAP32[(base + 32) >> 2] };
    },
  },

  swnav_last_error__deps: ['$SwNav'],
  swnav_last_error: function(buffer, capacity) { stringToUTF8(SwNav.lastError, buffer, capacity); },

  // settings: agentRadius, agentHeight, agentMaxClimb, agentMaxSlope, cellSize, cellHeight, tileSize,
  // maxSimplificationError, maxObstacles; grid: lo xyz, hi xyz; solids: per solid n, minY, maxY, then n x/z pairs.
  swnav_mesh_build__deps: ['$SwNav'],
  swnav_mesh_build: function(key, verts, vertCount, tris, triCount, walkable, solids, solidFloats, settings, grid) {
    try {
      const f = (ptr, n) => HEAPF32.slice(ptr >> 2, (ptr >> 2) + n);
      const st = f(settings, 9);
      const gr = f(grid, 6);
      const g = {
        verts: f(verts, vertCount * 3), tris: HEAP32.slice(tris >> 2, (tris >> 2) + triCount * 3),
        walkable: HEAPU8.slice(walkable, walkable + triCount), lo: [gr[0], gr[1], gr[2]], hi: [gr[3], gr[4], gr[5]],
        settings: { agentRadius: st[0], agentHeight: st[1], agentMaxClimb: st[2], agentMaxSlope: st[3], cellSize: st[4],
                    cellHeight: st[5], tileSize: st[6], maxSimplificationError: st[7], maxObstacles: st[8] },
        solids: [],
      };
      const sf = f(solids, solidFloats);
      for (let i = 0; i < sf.length;) {
        const n = sf[i], minY = sf[i + 1], maxY = sf[i + 2];
        i += 3;
        // A solid reaches a step below its bottom, so one standing on a floor always covers it.
        const solid = { verts: [], lo: [sf[i], minY - g.settings.agentMaxClimb, sf[i + 1]], hi: [sf[i], maxY, sf[i + 1]] };
        for (let k = 0; k < n; ++k, i += 2) {
          solid.verts.push(sf[i], minY, sf[i + 1]);
          solid.lo[0] = Math.min(solid.lo[0], sf[i]); solid.lo[2] = Math.min(solid.lo[2], sf[i + 1]);
          solid.hi[0] = Math.max(solid.hi[0], sf[i]); solid.hi[2] = Math.max(solid.hi[2], sf[i + 1]);
        }
        g.solids.push(solid);
      }
      const mesh = SwNav.build(g);
      if (!mesh) return 0;
      SwNav.meshes[key] = mesh;
      return 1;
    } catch (e) {
      return SwNav.fail(String(e && e.message || e));
    }
  },

  swnav_mesh_free__deps: ['$SwNav'],
  swnav_mesh_free: function(id) {
    const m = SwNav.meshes[id];
    if (!m) return;
    const R = SwNav.R();
    for (const obstacle of m.obstacles.values()) R.destroy(obstacle);
    m.query.destroy();
    m.tileCache.destroy();
    m.navMesh.destroy();
    delete SwNav.meshes[id];
  },

  swnav_mesh_counts__deps: ['$SwNav'],
  swnav_mesh_counts: function(id, tilesOut, polysOut) {
    const m = SwNav.meshes[id];
    let tiles = 0, polys = 0;
    for (let i = 0; m && i < m.navMesh.getMaxTiles(); ++i) {
      const tile = m.navMesh.getTile(i);
      const header = tile.get_header();
      if (header && SwNav.R().getPointer(header)) { ++tiles; polys += header.get_polyCount(); }
    }
    HEAP32[tilesOut >> 2] = tiles;
    HEAP32[polysOut >> 2] = polys;
  },

  swnav_add_box_obstacle__deps: ['$SwNav'],
  swnav_add_box_obstacle: function(id, center, half, yaw) {
    const m = SwNav.meshes[id];
    const R = SwNav.R();
    const c = SwNav.vec3(center), h = SwNav.vec3(half);
    const add = () => m.tileCache.addBoxObstacle(new R.Vec3(c[0], c[1], c[2]), new R.Vec3(h[0], h[1], h[2]), yaw);
    let result = add();
    // A full request queue: apply what waits and try again.
    if (SwNav.failed(result.get_status()) && (result.get_status() & 0x10)) { SwNav.flush(m); result = add(); }
    if (SwNav.failed(result.get_status())) return 0;
    const handle = m.nextObstacle++;
    m.obstacles.set(handle, result.get_ref());
    return handle;
  },

  swnav_remove_obstacle__deps: ['$SwNav'],
  swnav_remove_obstacle: function(id, handle) {
    const m = SwNav.meshes[id];
    const ref = m && m.obstacles.get(handle);
    if (!ref) return 0;
    let status = m.tileCache.removeObstacle(ref);
    if (SwNav.failed(status) && (status & 0x10)) { SwNav.flush(m); status = m.tileCache.removeObstacle(ref); }
    m.obstacles.delete(handle);
    return SwNav.failed(status) ? 0 : 1;
  },

  swnav_flush__deps: ['$SwNav'],
  swnav_flush: function(id) { SwNav.flush(SwNav.meshes[id]); },

  swnav_find_nearest__deps: ['$SwNav'],
  swnav_find_nearest: function(id, point, extents, mask, nearestOut) {
    const m = SwNav.meshes[id];
    const t = SwNav.tmp();
    t.uintRef.set_value(0);
    const status = m.query.findNearestPoly(SwNav.vec3(point), SwNav.vec3(extents), SwNav.filter(mask), t.uintRef, t.vec, t.boolRef);
    const ref = t.uintRef.get_value();
    if (SwNav.failed(status) || !ref) return 0;
    SwNav.put3(nearestOut, t.vec.get_x(), t.vec.get_y(), t.vec.get_z());
    return ref;
  },

  swnav_find_path__deps: ['$SwNav'],
  swnav_find_path: function(id, startRef, endRef, start, end, mask, polysOut, maxPolys) {
    const m = SwNav.meshes[id];
    const R = SwNav.R();
    const polys = new R.UnsignedIntArray();
    const status = m.query.findPath(startRef, endRef, SwNav.vec3(start), SwNav.vec3(end), SwNav.filter(mask), polys, maxPolys);
    let count = 0;
    if (!SwNav.failed(status)) {
      count = Math.min(polys.get_size(), maxPolys);
      for (let i = 0; i < count; ++i) HEAPU32[(polysOut >> 2) + i] = polys.get(i);
    }
    R.destroy(polys);
    return count;
  },

  swnav_closest_point_on_poly__deps: ['$SwNav'],
  swnav_closest_point_on_poly: function(id, ref, point, out) {
    const m = SwNav.meshes[id];
    const t = SwNav.tmp();
    if (SwNav.failed(m.query.closestPointOnPoly(ref, SwNav.vec3(point), t.vec, t.boolRef))) return 0;
    SwNav.put3(out, t.vec.get_x(), t.vec.get_y(), t.vec.get_z());
    return 1;
  },

  swnav_straight_path__deps: ['$SwNav'],
  swnav_straight_path: function(id, start, end, polys, polyCount, cornersOut, refsOut, maxCorners) {
    const m = SwNav.meshes[id];
    return SwNav.straight(m, SwNav.vec3(start), SwNav.vec3(end), HEAPU32.subarray(polys >> 2, (polys >> 2) + polyCount),
                          cornersOut, refsOut, maxCorners, false);
  },


  swnav_valid_poly__deps: ['$SwNav'],
  swnav_valid_poly: function(id, ref) {
    const m = SwNav.meshes[id];
    return m && ref && m.navMesh.isValidPolyRef(ref) ? 1 : 0;
  },

  swnav_poly_area__deps: ['$SwNav'],
  swnav_poly_area: function(id, ref) {
    const m = SwNav.meshes[id];
    const t = SwNav.tmp();
    if (!m || SwNav.failed(m.navMesh.getPolyArea(ref, t.ucharRef))) return -1;
    return t.ucharRef.get_value();
  },

  // The crowd: levels Low..High of avoidance as sampling effort (divisions, rings, depth).
  swnav_crowd_create__deps: ['$SwNav'],
  swnav_crowd_create: function(id, meshId, maxAgents, maxRadius) {
    const R = SwNav.R();
    const m = SwNav.meshes[meshId];
    const detour = new R.Detour();
    const crowd = detour.allocCrowd();
    if (!crowd.init(maxAgents, maxRadius, m.navMesh.getNavMesh())) { detour.freeCrowd(crowd); return 0; }
    const base = crowd.getObstacleAvoidanceParams(0);
    const levels = [[5, 2, 1], [5, 2, 2], [7, 2, 3], [7, 3, 3]];
    for (let i = 0; i < 4; ++i) {
      const p = new R.dtObstacleAvoidanceParams();
      for (const field of ['weightDesVel', 'weightCurVel', 'weightSide', 'weightToi', 'horizTime', 'gridSize']) {
        p['set_' + field](base['get_' + field]());
      }
      p.set_velBias(0.5);
      p.set_adaptiveDivs(levels[i][0]); p.set_adaptiveRings(levels[i][1]); p.set_adaptiveDepth(levels[i][2]);
      crowd.setObstacleAvoidanceParams(i, p);
      R.destroy(p);
    }
    SwNav.crowds[id] = ({ crowd, detour, mesh: m, params: new R.dtCrowdAgentParams() });
    return 1;
  },

  swnav_crowd_free__deps: ['$SwNav'],
  swnav_crowd_free: function(id) {
    const c = SwNav.crowds[id];
    if (!c) return;
    c.detour.freeCrowd(c.crowd);
    delete SwNav.crowds[id];
  },


  swnav_crowd_add__deps: ['$SwNav'],
  swnav_crowd_add: function(id, position, params) {
    const c = SwNav.crowds[id];
    return c.crowd.addAgent(SwNav.vec3(position), SwNav.params(c, params));
  },

  swnav_crowd_remove__deps: ['$SwNav'],
  swnav_crowd_remove: function(id, idx) { SwNav.crowds[id].crowd.removeAgent(idx); },

  swnav_crowd_set_params__deps: ['$SwNav'],
  swnav_crowd_set_params: function(id, idx, params) {
    const c = SwNav.crowds[id];
    c.crowd.updateAgentParameters(idx, SwNav.params(c, params));
  },

  // The caller's path becomes the agent's corridor, as the crowd's own planner would set it.
  swnav_crowd_follow__deps: ['$SwNav'],
  swnav_crowd_follow: function(id, idx, polys, count, end) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const k = SwNav.corridor(c, idx);
    const n = Math.min(count, k.max);
    if (n <= 0) return;
    const e = SwNav.vec3(end);
    for (let i = 0; i < 3; ++i) R.HEAPF32[(k.target >> 2) + i] = e[i];
    for (let i = 0; i < n; ++i) R.HEAPU32[(k.path >> 2) + i] = HEAPU32[(polys >> 2) + i];
    R.HEAP32[(k.base + 28) >> 2] = n;
    const agent = k.agent;
    agent.set_targetState(R.DT_CROWDAGENT_TARGET_VALID);
    agent.set_targetRef(HEAPU32[(polys >> 2) + n - 1]);
    for (let i = 0; i < 3; ++i) agent.set_targetPos(i, e[i]);
    agent.set_targetPathqRef(0);
    agent.set_targetReplan(false);
    agent.set_targetReplanTime(0);
    R.HEAPU8[R.getPointer(agent) + 2] = 0;  // dtCrowdAgent::partial
  },

  // Detour's dtPathCorridor::moveTargetPosition, which the package does not bind:
  // the target slides along the surface and the corridor's end takes in the
  // polygons it crossed (after the furthest one both share).
  swnav_crowd_move_target__deps: ['$SwNav'],
  swnav_crowd_move_target: function(id, idx, polygon, end) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const k = SwNav.corridor(c, idx);
    const agent = k.agent;
    if (k.count === 0 || agent.get_targetState() !== R.DT_CROWDAGENT_TARGET_VALID) return 0;
    const t = SwNav.tmp();
    const last = R.HEAPU32[(k.path >> 2) + k.count - 1];
    const target = [R.HEAPF32[k.target >> 2], R.HEAPF32[(k.target >> 2) + 1], R.HEAPF32[(k.target >> 2) + 2]];
    const visited = new R.UnsignedIntArray();
    const status = c.mesh.query.moveAlongSurface(last, target, SwNav.vec3(end), c.crowd.getFilter(0), t.vec, visited, 16);
    let moved = false;
    if (!SwNav.failed(status)) {
      const seen = [];
      for (let i = 0; i < visited.get_size(); ++i) seen.push(visited.get(i));
      let furthestPath = -1, furthestVisited = -1;
      for (let i = 0; i < k.count && furthestPath < 0; ++i) {
        const ref = R.HEAPU32[(k.path >> 2) + i];
        for (let j = seen.length - 1; j >= 0; --j) {
          if (seen[j] === ref) { furthestPath = i; furthestVisited = j; }
        }
      }
      let count = k.count;
      if (furthestPath >= 0) {
        const extra = Math.min(seen.length - (furthestVisited + 1), k.max - (furthestPath + 1));
        for (let i = 0; i < extra; ++i) R.HEAPU32[(k.path >> 2) + furthestPath + 1 + i] = seen[furthestVisited + 1 + i];
        count = furthestPath + 1 + extra;
        R.HEAP32[(k.base + 28) >> 2] = count;
      }
      const moved3 = [t.vec.get_x(), t.vec.get_y(), t.vec.get_z()];
      for (let i = 0; i < 3; ++i) R.HEAPF32[(k.target >> 2) + i] = moved3[i];
      moved = R.HEAPU32[(k.path >> 2) + count - 1] === polygon;
      if (moved) {
        agent.set_targetRef(polygon);
        for (let i = 0; i < 3; ++i) agent.set_targetPos(i, moved3[i]);
      }
    }
    R.destroy(visited);
    return moved ? 1 : 0;
  },

  swnav_crowd_stop__deps: ['$SwNav'],
  swnav_crowd_stop: function(id, idx) { SwNav.crowds[id].crowd.resetMoveTarget(idx); },

  swnav_crowd_relocate__deps: ['$SwNav'],
  swnav_crowd_relocate: function(id, idx, extents) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const t = SwNav.tmp();
    const agent = c.crowd.getEditableAgent(idx);
    const pos = [agent.get_npos(0), agent.get_npos(1), agent.get_npos(2)];
    t.uintRef.set_value(0);
    c.mesh.query.findNearestPoly(pos, SwNav.vec3(extents), c.crowd.getFilter(0), t.uintRef, t.vec, t.boolRef);
    c.crowd.resetMoveTarget(idx);
    const ref = t.uintRef.get_value();
    if (!ref) return 0;
    const nearest = [t.vec.get_x(), t.vec.get_y(), t.vec.get_z()];
    agent.get_corridor().reset(ref, nearest);
    agent.get_boundary().reset();
    for (let i = 0; i < 3; ++i) agent.set_npos(i, nearest[i]);
    agent.set_state(R.DT_CROWDAGENT_STATE_WALKING);
    return 1;
  },

  // out: position, velocity, desired velocity (9 floats); returns the first polygon of the corridor.
  swnav_crowd_agent__deps: ['$SwNav'],
  swnav_crowd_agent: function(id, idx, out) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const agent = c.crowd.getAgent(idx);
    const base = (out >> 2);
    for (let i = 0; i < 3; ++i) {
      HEAPF32[base + i] = agent.get_npos(i);
      HEAPF32[base + 3 + i] = agent.get_vel(i);
      HEAPF32[base + 6 + i] = agent.get_nvel(i);
    }
    const k = SwNav.corridor(c, idx);
    return k.count > 0 ? R.HEAPU32[k.path >> 2] : 0;
  },

  swnav_crowd_on_mesh__deps: ['$SwNav'],
  swnav_crowd_on_mesh: function(id, idx) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const agent = c.crowd.getAgent(idx);
    const k = SwNav.corridor(c, idx);
    const first = k.count > 0 ? R.HEAPU32[k.path >> 2] : 0;
    return agent.get_active() && agent.get_state() === R.DT_CROWDAGENT_STATE_WALKING && first &&
           c.mesh.navMesh.isValidPolyRef(first) ? 1 : 0;
  },

  // The corridor's polygons into `out` (at most max); returns how many it holds.
  swnav_crowd_corridor__deps: ['$SwNav'],
  swnav_crowd_corridor: function(id, idx, out, max) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const k = SwNav.corridor(c, idx);
    for (let i = 0; i < Math.min(k.count, max); ++i) HEAPU32[(out >> 2) + i] = R.HEAPU32[(k.path >> 2) + i];
    return k.count;
  },

  swnav_crowd_corners__deps: ['$SwNav'],
  swnav_crowd_corners: function(id, idx, cornersOut, refsOut, maxCorners) {
    const c = SwNav.crowds[id];
    const R = SwNav.R();
    const k = SwNav.corridor(c, idx);
    if (k.count <= 0) return 0;
    const pos = [R.HEAPF32[k.pos >> 2], R.HEAPF32[(k.pos >> 2) + 1], R.HEAPF32[(k.pos >> 2) + 2]];
    const target = [R.HEAPF32[k.target >> 2], R.HEAPF32[(k.target >> 2) + 1], R.HEAPF32[(k.target >> 2) + 2]];
    const path = R.HEAPU32.slice(k.path >> 2, (k.path >> 2) + k.count);
    return SwNav.straight(c.mesh, pos, target, path, cornersOut, refsOut, maxCorners, true);
  },

  swnav_crowd_update__deps: ['$SwNav'],
  swnav_crowd_update: function(id, dt) { SwNav.crowds[id].crowd.update(dt, null); },
});
