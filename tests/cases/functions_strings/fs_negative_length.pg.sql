CREATE OR REPLACE PROCEDURE fs_negative_length ( vpath VARCHAR(100), vkind INT, INOUT vout VARCHAR(200) DEFAULT NULL) AS $$
DECLARE v_error_detail TEXT; v_error_context TEXT;
BEGIN
  vpath := CAST(vpath AS VARCHAR(100));
  vout := CAST(vout AS VARCHAR(200));
  BEGIN
    IF vkind = 1 THEN vout := LEFT_CHECKED(vpath, POSITION('\' IN  vpath) - 1);
    END IF;
    IF vkind = 2 THEN vout := RIGHT_CHECKED(vpath, POSITION('.' IN  vpath) - 1);
    END IF;
    IF vkind = 3 THEN vout := SUBSTRING_CHECKED(vpath, 1, POSITION('\' IN  vpath) - 1);
    END IF;
    IF vkind = 4 THEN vout := CAST(COALESCE(REPEAT('x', NULL), 'null') || LEFT(vpath, LENGTH(RTRIM(vpath))) AS VARCHAR(200));
    END IF;
  EXCEPTION WHEN OTHERS THEN
    GET STACKED DIAGNOSTICS v_error_detail = PG_EXCEPTION_DETAIL, v_error_context = PG_EXCEPTION_CONTEXT;
    vout := CAST(CAST(error_number_of(SQLSTATE, v_error_detail, SQLERRM) AS VARCHAR(10)) || ' ' || SQLERRM AS VARCHAR(200));
  END;
END;
$$ LANGUAGE plpgsql;
