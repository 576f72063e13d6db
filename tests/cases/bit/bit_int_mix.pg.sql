CREATE TABLE bbi_project (id INT, allow_att BOOLEAN, kind INT, done BOOLEAN, threshold INT);
CREATE OR REPLACE PROCEDURE bbi_set ( vid INT, vAllowAttachments INT, vShowAll BOOLEAN, vn INT, INOUT vresult INT DEFAULT NULL) AS $$
  DECLARE v_Has BOOLEAN; v_Kind INT; v_Any BOOLEAN; v_Sign BOOLEAN; v_Thr BOOLEAN; v_Count INT;
  select_row RECORD;
BEGIN
  UPDATE bbi_project SET allow_att = (vAllowAttachments) <> 0 WHERE id = vid;
  UPDATE bbi_project SET done = ((1)) <> 0 WHERE id = vid;
  v_Has := (SELECT (COUNT(*)) <> 0 FROM bbi_project WHERE done = TRUE);
  v_Kind := CAST(v_Has AS INT);
  UPDATE bbi_project SET kind = CAST(v_Has AS INT) WHERE id = vid;
  SELECT CAST((COUNT(*)) <> 0 AS boolean) INTO v_Any FROM bbi_project WHERE done = TRUE;
  v_Sign := CAST((SIGN(vn)) <> 0 AS boolean);
  IF CAST(vShowAll AS INT) > 0 THEN vresult := 10; ELSE vresult := 20;
  END IF;
  vresult := vresult + CASE WHEN CAST(v_Has AS INT) > 0 THEN 1 ELSE 0 END;
  SELECT trunc_for_int(vresult + SUM(SIGN(CAST(done AS INT)))) INTO vresult FROM bbi_project;
  vresult := trunc_for_int(vresult + CAST(COALESCE((SELECT done FROM bbi_project WHERE id = 99 LIMIT 1), FALSE) AS INT));
  FOR select_row IN SELECT (threshold) <> 0 AS c1 FROM bbi_project WHERE id = vid LOOP v_Thr := select_row.c1; END LOOP;
  v_Count := 7;
  IF v_Count > CAST(v_Thr AS INT) THEN vresult := vresult + 100;
  END IF;
  IF v_Any = TRUE AND v_Sign = TRUE THEN vresult := vresult + 1000;
  END IF;
END;
$$ LANGUAGE plpgsql;
