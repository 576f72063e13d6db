CREATE TABLE eo_people (id INT, first_name VARCHAR(20), middle VARCHAR(20), last_name VARCHAR(20), kind INT);
CREATE OR REPLACE PROCEDURE eo_string_plus_typed ( vp VARCHAR(20), vj VARCHAR(200), INOUT cur refcursor DEFAULT NULL, INOUT cur2 refcursor DEFAULT NULL) AS $$
BEGIN
  vp := CAST(vp AS VARCHAR(20));
  vj := CAST(vj AS VARCHAR(200));
  OPEN cur FOR SELECT first_name || ' ' || COALESCE(middle || ' ', '') || last_name,
    CASE WHEN kind = 1 THEN 'a' ELSE 'b' END || last_name,
    CASE WHEN kind = 1 THEN 'x' ELSE 'y' END || COALESCE(middle, CAST(first_name AS VARCHAR(20))),
    COALESCE(middle, first_name) || last_name
  FROM eo_people ORDER BY id NULLS FIRST;
  OPEN cur2 FOR SELECT REVERSE(vp) || vp, STR(1.5, 5, 1) || vp, TRANSLATE(vp, 'a', 'z') || vp, JSON_VALUE(vj, '$.a') || vp,
    STRING_ESCAPE(vp, 'json') || vp, LENGTH(RTRIM(CURRENT_DATABASE() || vp)) - LENGTH(RTRIM(CURRENT_DATABASE())), COALESCE(OBJECT_NAME(0) || vp, 'none'),
    LENGTH(RTRIM(SUSER_SNAME() || vp)) - LENGTH(RTRIM(SUSER_SNAME()));
END;
$$ LANGUAGE plpgsql;
CREATE OR REPLACE  FUNCTION eo_string_plus_return (vp VARCHAR(20), vk INT) RETURNS VARCHAR(50) AS $$
BEGIN
  vp := CAST(vp AS VARCHAR(20));
  RETURN CAST(REVERSE(vp) || vp || CASE WHEN vk = 1 THEN '!' ELSE '?' END AS VARCHAR(50));
END;
$$ LANGUAGE plpgsql;
