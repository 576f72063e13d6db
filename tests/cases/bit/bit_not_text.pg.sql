CREATE TABLE bnt_flags (id INT, active BOOLEAN);
CREATE OR REPLACE PROCEDURE bnt_not ( vactive BOOLEAN, INOUT vtext VARCHAR(40), INOUT cur refcursor DEFAULT NULL) AS $$
  DECLARE v_b BOOLEAN = FALSE;
BEGIN
  vtext := CAST(vtext AS VARCHAR(40));
  vtext := CAST(CAST(CAST(NOT vactive AS INT) AS VARCHAR(1)) || '|' || CONCAT(CAST(NOT v_b AS INT), CAST(v_b AS INT)) || '|' || CAST(CAST(NOT v_b AS INT) AS VARCHAR(1)) AS VARCHAR(40));
  OPEN cur FOR SELECT id, CAST(CAST(NOT active AS INT) AS VARCHAR(1)) AS flipped, CONCAT(CAST(NOT active AS INT), CAST(active AS INT)) AS both_flags FROM bnt_flags ORDER BY id NULLS FIRST;
END;
$$ LANGUAGE plpgsql;
