/* SET ANSI_NULLS ON */
 
/* SET QUOTED_IDENTIFIER ON */
 
CREATE SEQUENCE dt_orders_seq;

CREATE TABLE dt_orders(
	order_id int DEFAULT NEXTVAL ('dt_orders_seq') NOT NULL,
	customer varchar(50) NOT NULL DEFAULT ('none'),
	placed timestamp(3) NULL,
	status char(1) NOT NULL CONSTRAINT DF_dt_orders_status DEFAULT ('N'),
	notes text NULL,
	CONSTRAINT PK_dt_orders PRIMARY KEY (order_id)
);
CREATE TABLE dt_lines (
  order_id INT NOT NULL REFERENCES dt_orders (order_id),
  line_no SMALLINT NOT NULL,
  qty INT NOT NULL CHECK (qty > 0),
  note VARCHAR(100) NULL,
  CONSTRAINT FK_dt_lines_orders FOREIGN KEY (order_id) REFERENCES dt_orders (order_id),
  CONSTRAINT CK_dt_lines_line CHECK (line_no BETWEEN 1 AND 999)
);
CREATE TABLE "O'Brien" (id INT NOT NULL, flag BOOLEAN NOT NULL DEFAULT FALSE);
