CREATE OR REPLACE  FUNCTION tv_split (vlist VARCHAR(100))
RETURNS TABLE (listpos INT, item VARCHAR(10))
AS $$
#variable_conflict use_column
    DECLARE v_pos INT; v_rest VARCHAR(100);
BEGIN
    DROP TABLE IF EXISTS "tv_split@tbl";
    DROP SEQUENCE IF EXISTS "@tbl_seq";
    CREATE TEMPORARY SEQUENCE "@tbl_seq";
    CREATE TEMPORARY TABLE "tv_split@tbl" (listpos INT DEFAULT NEXTVAL ('"@tbl_seq"') NOT NULL, item VARCHAR(10));
    v_rest := vlist;
    v_pos := POSITION(',' IN  v_rest);
    WHILE v_pos > 0
    LOOP
        INSERT INTO "tv_split@tbl" (item) VALUES (LEFT(v_rest, v_pos - 1));
        v_rest := SUBSTRING(v_rest, v_pos + 1, 100);
        v_pos := POSITION(',' IN  v_rest);
    END LOOP;
    INSERT INTO "tv_split@tbl" (item) VALUES (v_rest);
    RETURN QUERY SELECT * FROM "tv_split@tbl"; RETURN;
END;
$$ LANGUAGE plpgsql;
 
CREATE OR REPLACE PROCEDURE tv_numbered ( INOUT vlast INT )
AS $$
BEGIN
    DROP TABLE IF EXISTS "tv_numbered@t";
    DROP SEQUENCE IF EXISTS "tv_numbered@t_seq";
    CREATE TEMPORARY SEQUENCE "tv_numbered@t_seq";

    CREATE TEMPORARY TABLE "tv_numbered@t" (n INT DEFAULT NEXTVAL ('"tv_numbered@t_seq"') PRIMARY KEY, v CHAR(1));


    INSERT INTO "tv_numbered@t" (v) VALUES ('a');
    INSERT INTO "tv_numbered@t" (v) VALUES ('b');
    SELECT MAX(n) INTO vlast FROM "tv_numbered@t";
END;
$$ LANGUAGE plpgsql;
