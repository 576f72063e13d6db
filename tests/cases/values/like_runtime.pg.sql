CREATE OR REPLACE  FUNCTION lrt_clean (vstring VARCHAR(200), vremove VARCHAR(20)) RETURNS VARCHAR(200) AS $$
BEGIN
  vstring := CAST(vstring AS VARCHAR(200));
  vremove := CAST(vremove AS VARCHAR(20));
  WHILE vstring SIMILAR TO like_pattern('%[' || vremove || ']%') LOOP
    vstring := CAST(REPLACE(vstring, SUBSTRING(vstring, PATINDEX('%[' || vremove || ']%', vstring), 1), '') AS VARCHAR(200));
  END LOOP;
  RETURN vstring;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE PROCEDURE lrt_match ( vp VARCHAR(20), vq VARCHAR(20), INOUT vby_param INT DEFAULT NULL, INOUT vescaped INT DEFAULT NULL, INOUT cur refcursor DEFAULT NULL) AS $$
BEGIN
  vp := CAST(vp AS VARCHAR(20));
  vq := CAST(vq AS VARCHAR(20));
  SELECT COUNT(*) INTO vby_param FROM lrt_codes WHERE code SIMILAR TO like_pattern(vp);
  SELECT COUNT(*) INTO vescaped FROM lrt_codes WHERE code SIMILAR TO like_pattern(vq || '%', '!');
  OPEN cur FOR SELECT r.id, COUNT(c.code) AS matches FROM lrt_rules r LEFT JOIN lrt_codes c ON c.code SIMILAR TO like_pattern(r.pattern)
  GROUP BY r.id ORDER BY r.id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
